#include "scenes/purrbox/choir.h"

#include <cmath>

#include "assets/sprites/animations.h"
#include "common/my_songs_store.h"
#include "common/song_list.h"
#include "common/song_title.h"
#include "engine/core/engine.h"
#include "music/notation.h"
#include "music/sound_bank.h"

namespace tobbelkin::purrbox {
void Melody::set(int number, std::vector<std::string> notes) {
  number_ = number;
  notes_ = std::move(notes);
  next_ = 0;
}

int Melody::stepped(int direction) const {
  if (songCount_ <= 0) return 0;
  return (number_ - 1 + direction % songCount_ + songCount_) % songCount_ + 1;
}

Choir::Choir(Room& room)
    : room_(room),
      mySongs_(room.ctx.perRun<MySongsStore>().songs()),
      melody_(int(songList(room.ctx).size() + mySongs_.size())) {
  // The first touch sings at once: the bank is ready before the room is shown.
  room_.ctx.perRun<PurrboxBank>().load();
}

void Choir::buildCat(int index) {
  const CatPlace& place = kCats[size_t(index)];
  auto cat = room_.items().insert(sprites::crearGato(room_.ctx.sprite_library, place.variant));
  cat->xScale = place.mirrored ? -kCatScale : kCatScale;
  cat->yScale = kCatScale;
  cat->x = place.at.x;
  cat->y = place.at.y;
  cat->setSequence(place.secuencia);
  secuencias_[size_t(index)] = place.secuencia;
  cats_[size_t(index)] = cat;
  // Each cat starts on its own, so the choir never moves in step.
  room_.after(room_.random(100, 2000), [cat = engine::Ref<engine::Sprite>(cat)] {
    if (auto* c = cat.get()) c->play();
  });
  // Only what the frame shows takes touches: the light switch beside cat 1 does not make
  // it sing. A tap there is the cat's too, so that it never reaches a prop behind it.
  Room::fitToFrame(*cat, true);
  cat->hitArea = [this, index, onCat = std::move(cat->hitArea)](engine::Point local) {
    const auto& down = fingerDown_[size_t(index)];
    return onCat(local) || (down && engine::lengthOf(local.x - down->x, local.y - down->y) < 1);
  };
  cat->addTouchListener(
      [this, index](const engine::TouchEvent& touch) { return sing(index, touch); });
  cat->addTapListener([this, index](const engine::TapEvent&) {
    fingerDown_[size_t(index)].reset();
    return true;
  });
  cat->addSpriteListener(
      [this, index](const engine::SpriteEvent& event) { nextSequence(index, event); });
}

void Choir::buildBar() {
  Context& ctx = room_.ctx;
  engine::Group& interfaz = *ctx.interfaz_group;
  const double y = ctx.absolute_y1 - kBarAboveBottom;
  auto bar = room_.display().newRoundedRect(interfaz, kC.x, y, kBarWidth, kBarHeight, 10);
  bar->setFillColor(engine::Color{0.5f, 0.4f, 0.8f, 1});
  bar->alpha = 0.9;
  bar->setStroke(engine::Color{1, 1, 1, 1}, 4);
  showTitle(ctx.L("Change Melody"));
  auto arrow = [&](double side, const char* name) {
    auto image =
        room_.display().newImage(interfaz, "assets/img/arrow.png", kC.x + side * kBarWidth / 2, y);
    image->xScale = side > 0 ? -kArrowScale : kArrowScale;  // "sig" is the mirrored one
    image->yScale = kArrowScale;
    image->name = name;
    return image;
  };
  previous_ = arrow(-1, "ant");
  next_ = arrow(+1, "sig");
}

void Choir::listen() {
  room_.onTap(*previous_, [this] { setSong(melody_.stepped(-1)); });
  room_.onTap(*next_, [this] { setSong(melody_.stepped(+1)); });
}

void Choir::chooseByChance() {
  if (room_.paused()) return;
  setSong(room_.random(1, int(songList(room_.ctx).size() + mySongs_.size())));
}

// Numbers past the book's are the child's songs, oldest first.
void Choir::setSong(int number) {
  const size_t book = songList(room_.ctx).size();
  if (size_t(number) > book) {
    const Recording& song = mySongs_[size_t(number) - book - 1];
    melody_.set(number, arrayNotas(song.noteString()));
    showPictureTitle(song);
    return;
  }
  const Song& song = songList(room_.ctx)[size_t(number - 1)];
  melody_.set(number, arrayNotas(song.notes));
  showTitle(song.name);
}

void Choir::clearTitle() {
  if (title_) title_.subgrupo->removeSelf();
  title_ = {};
  if (auto* faces = pictureTitle_.get()) faces->removeSelf();
  pictureTitle_ = {};
}

void Choir::showPictureTitle(const Recording& song) {
  clearTitle();
  Context& ctx = room_.ctx;
  pictureTitle_ =
      drawSongTitle(room_.display(), *ctx.interfaz_group, song, kBarHeight - 2, kBarHeight + 4);
  pictureTitle_->x = kC.x;
  pictureTitle_->y = ctx.absolute_y1 - kBarAboveBottom + 2;
  // A pale band behind the faces: a purple or blue cat would vanish on the purple bar.
  const engine::Bounds faces = pictureTitle_->contentBounds();
  auto band = room_.display().make<engine::RoundedRect>(faces.width() + 14, kBarHeight - 4,
                                                        (kBarHeight - 4) / 2);
  band->y = -1;
  band->setFillColor(engine::Color{1, 0.97f, 0.9f, 0.9f});
  pictureTitle_->insert(0, band);
}

// The title is kept on one line: a long one would wrap out of the bar, so it shrinks to
// fit between the arrows instead.
void Choir::showTitle(const std::string& text) {
  constexpr double kRoomBetweenArrows = kBarWidth - 50;
  clearTitle();
  Context& ctx = room_.ctx;
  stroked_text::Options options;
  options.text = text;
  options.x = kC.x;
  options.y = ctx.absolute_y1 - kBarAboveBottom + 5;
  options.font = "fuente.ttf";  // whatever the language: titles are not localised
  options.fontSize = 36;
  options.color = engine::Color{1, 1, 1, 1};
  options.strokeColor = engine::Color{0, 0, 0, 1};
  options.strokeWidth = 2;
  options.parent = ctx.interfaz_group.get();
  title_ = stroked_text::newText(room_.engine, options);
  const double width = title_.unstroked()->size().width;
  const double scale = width > kRoomBetweenArrows ? kRoomBetweenArrows / width : 1.0;
  title_->xScale = title_->yScale = scale;
}

bool Choir::sing(int index, const engine::TouchEvent& touch) {
  engine::Sprite& cat = *cats_[size_t(index)];
  if (touch.phase == engine::Phase::began)
    fingerDown_[size_t(index)] = cat.contentToLocal({touch.x, touch.y});
  if (touch.phase == engine::Phase::began) singNote(index, 1);
  return true;
}

bool Choir::midiNote(const engine::MidiNote& note) {
  if (!note.on || !cats_[size_t(nextSinger_)]) return true;
  singNote(nextSinger_, engine::velocityVolume(note.velocity));
  nextSinger_ = (nextSinger_ + 1) % int(cats_.size());
  return true;
}

void Choir::singNote(int index, float volume) {
  if (room_.paused() || melody_.finished()) return;
  engine::Sprite& cat = *cats_[size_t(index)];
  room_.play(cat, "beg");
  noteRises(cat);
  const std::string note = melody_.take();
  // Looked up exactly: a name without its octave has no sample and sounds nothing, but
  // still counts, so the melody moves on.
  engine::PlayOptions options;
  options.volume = volume;
  room_.engine.services.audio.play(room_.ctx.perRun<PurrboxBank>().sample(note),
                                   std::move(options));
  room_.debug("Gato cantando: " + note);
  if (melody_.finished()) room_.after(kRenewalMs, [this] { chooseByChance(); });
}

// A note rises from the singer's head and fades, so that the child sees who sang.
void Choir::noteRises(const engine::Sprite& cat) {
  engine::Group* layer = room_.effects.get();
  if (!layer) return;
  const engine::Bounds drawn = drawnPart(cat);
  const engine::Point top = cat.localToContent({drawn.center().x, drawn.yMin + 10});
  auto note = room_.display().newImage(*layer, "assets/img/nota.png", top.x, top.y);
  note->xScale = note->yScale = kNoteScale;
  auto ref = engine::Ref<engine::Image>(note);
  room_.engine.tweens.to(*note, TweenSpec().alpha(0).time(kNoteMs / 3).delay(2 * kNoteMs / 3));
  room_.tween(*note,
              TweenSpec().y(-kNoteRise).delta().time(kNoteMs).easing(engine::Easing::outQuad),
              [ref] {
                if (auto* n = ref.get()) n->removeSelf();
              });
}

void Choir::nextSequence(int index, const engine::SpriteEvent& event) {
  if (event.phase != engine::SpriteEvent::Phase::ended) return;
  const std::string& own = secuencias_[size_t(index)];
  std::string next;
  if (event.sequence == "beg" || event.sequence == "beg-transition2") {
    next = own;
  } else if (event.sequence == "beg-transition") {
    next = "beg-infinite";
  } else if (event.sequence == "sleep-transition2") {
    next = "sleep";
  } else {
    return;
  }
  room_.after(kSwitchBackMs, [this, index, next] {
    if (auto* cat = cats_[size_t(index)].get()) room_.play(*cat, next);
  });
}

void Choir::fallAsleep() {
  for (auto& ref : cats_) {
    engine::Sprite* cat = ref.get();
    if (!cat || cat->sequence() == "sleep") continue;
    cat->setSequence("sleep-transition2");
    room_.after(room_.random(0, 2000), [ref] {
      if (auto* c = ref.get(); c && c->sequence() == "sleep-transition2") c->play();
    });
  }
}

}  // namespace tobbelkin::purrbox
