#include "scenes/piano/guided.h"

#include <algorithm>

#include "common/my_songs_store.h"
#include "common/song_title.h"
#include "engine/core/engine.h"
#include "music/notation.h"
#include "common/song_list.h"
#include "scenes/piano/keyboard.h"
#include "scenes/piano/motion.h"
#include "scenes/piano/note_shapes.h"
#include "scenes/piano/stage.h"
#include "scenes/piano/stage_sprites.h"

namespace tobbelkin::piano {
namespace {

constexpr const char* kLabelTag = "note_name";
constexpr const char* kSongFont = "fuente.ttf";  // songs use it whatever the language
const engine::Color kRed{1, 0, 0, 1};
// The key labels' outline: dark enough that the white label stands out at 4.5:1 on every
// key colour (the orange D is the nearest, at 5.7:1) and thick enough to be seen.
const engine::Color kLabelOutline = engine::Color::rgb(40, 20, 15);
constexpr double kLabelOutlineWidth = 3;
constexpr double kLabelSize = 35;
const engine::Color kBarColour{0.5f, 0.4f, 0.8f, 0.7f};
constexpr double kMarkerButtonWidth = 60;
constexpr double kTouchableOnly = 0.01;  // not seen, but touchable
constexpr double kNod = 8;                // how far the marker bows towards its key
constexpr const char* kNodTag = "marker bow";

// A song text on one line, shrinking to fit `width`.
engine::TextStyle songStyle(std::string text, double size, double width, double height) {
  engine::TextStyle style;
  style.text = std::move(text);
  style.font = kSongFont;
  style.fontSize = size;
  style.width = width;
  style.height = height;
  style.maxLines = 1;
  style.align = engine::TextAlign::center;
  return style;
}

// White text with a black outline of width 2, as every song text and the tip use.
stroked_text::Options outlinedWhite(double x, double y, double size, double width,
                                    const char* align, const std::string& font,
                                    engine::Group& parent) {
  stroked_text::Options options;
  options.x = x;
  options.y = y;
  options.width = width;
  options.font = font;
  options.fontSize = size;
  options.align = engine::textAlignFromName(align);
  options.color = {1, 1, 1, 1};
  options.strokeColor = {0, 0, 0, 1};
  options.strokeWidth = 2;
  options.parent = &parent;
  return options;
}

// The book's songs and the grown-ups' song files, then the child's own, their notes folded into the two octaves.
std::vector<LessonSong> lessonBook(Context& ctx, const MySongs& mine) {
  std::vector<LessonSong> book;
  for (const auto& song : songList(ctx))
    book.push_back({song.onlypurrbox, song.name, arrayNotas(song.notes)});
  for (size_t i = 0; i < mine.size(); ++i) {
    LessonSong song;
    song.childSong = int(i) + 1;
    for (const RecordedNote& note : mine[i].notes)
      song.notes.push_back(foldIntoKeyboard(note.name));
    book.push_back(std::move(song));
  }
  return book;
}

}  // namespace

Guided::Guided(PianoShared& shared, Keyboard& keyboard, Stage& stage)
    : shared_(shared),
      keyboard_(keyboard),
      keys_(keyboard.keys()),
      stage_(stage),
      mySongs_(shared.ctx.perRun<MySongsStore>().songs()),
      book_(lessonBook(shared.ctx, mySongs_)),
      lesson_(book_),
      hearFirst_(shared, keyboard, lesson_, [this] { placeIndicator(); }) {}

std::string Guided::nomenclatura() const {
  const auto& data = shared_.ctx.game.data;
  if (data.is_object() && data.contains("nomenclatura") && data["nomenclatura"].is_string())
    return data["nomenclatura"].get<std::string>();
  return "Do";
}

std::string Guided::shown(const std::string& letters) const {
  return solfege() ? nombreDo(letters) : letters;
}

engine::Ref<engine::Image> Guided::button(const std::string& path, double x, double y, double scale,
                                          bool (Guided::*onTap)()) {
  auto image = shared_.engine.display.newImage(shared_.interfaz(), path, x, y);
  image->xScale = image->yScale = scale;
  image->addTapListener([this, onTap](const engine::TapEvent&) { return (this->*onTap)(); });
  return image;
}

void Guided::buildLabels() {
  for (const KeySpec& key : keys_) {
    if (key.negra) continue;
    // Within the key, a few units clear of its edges ("Sol" is wider than a 4:3 key).
    engine::TextStyle style =
        songStyle(shown(withoutOctave(key.nota)), kLabelSize, key.width - 6, 48);
    style.strokeWidth = kLabelOutlineWidth;
    auto label = shared_.engine.display.newText(shared_.items(), style, key.x, key.y + 58);
    label->setStroke(kLabelOutline, kLabelOutlineWidth);
    label->tag = kLabelTag;
  }
  evenLabels();
}

// Every label at the size of the one that had to shrink most, so the row reads evenly.
void Guided::evenLabels() {
  const auto relaid = [this](double size) {
    double smallest = size;
    for (engine::DisplayObject* object : labels()) {
      auto& label = static_cast<engine::Text&>(*object);
      engine::TextStyle style = label.style();
      style.fontSize = size;
      label.setStyle(style);
      smallest = std::min(smallest, label.layout().fontSize);
    }
    return smallest;
  };
  relaid(relaid(kLabelSize));
}

void Guided::buildButtons(double wallY) {
  const VisibleArea& area = shared_.area;
  button("assets/img/button2.png", area.left + 90, area.top + 25, 0.15, &Guided::tapHelp);
  helpIcon_ =
      button("assets/img/indicador.png", area.left + 90, area.top + 25, 0.15, &Guided::tapHelp);
  helpIcon_->tint = kRed;
  button("assets/img/piano/c_btn.png", area.left + 111, wallY - 105, 0.3, &Guided::tapNaming);
  doImage_ =
      button("assets/img/piano/do_btn.png", area.left + 111, wallY - 105, 0.3, &Guided::tapNaming);
  if (solfege()) doImage_->alpha = 0;
  // On the wall beside the naming button, where a hand finds it before the keys.
  hearFirst_.buildButton(area.left + 188, wallY - 105);
}

void Guided::buildSongBar() {
  engine::Display& display = shared_.engine.display;
  engine::Group& libro = *shared_.libro_group;
  const double barX = shared_.cx() - 20, barY = shared_.area.top + 26;
  auto bar = display.newRoundedRect(libro, barX, barY, 360, 28, 10);
  bar->setFillColor(kBarColour);
  auto box = display.newRoundedRect(libro, barX + 300, barY, 120, 28, 10);
  box->setFillColor(kBarColour);
  quaver_ = display.newImage(libro, "assets/img/corcheta.png", box->x + 56, barY);
  quaver_->xScale = quaver_->yScale = kQuaverScale;
  quaver_->tint = engine::Color::rgb(255, 94, 0);
  auto outlined = [&](double x, double y, double size, double width, const char* align) {
    return stroked_text::newText(shared_.engine,
                                 outlinedWhite(x, y, size, width, align, kSongFont, libro));
  };

  progress_ = outlined(box->x - 24, barY + 5, 32, 100, "right");
  auto arrow = [&](double dx, bool (Guided::*onTap)()) {
    auto image = display.newImage(libro, "assets/img/arrow.png", barX + dx, barY);
    image->xScale = dx > 0 ? -0.28 : 0.28;  // the next arrow is the mirrored one
    image->yScale = 0.28;
    image->addTapListener([this, onTap](const engine::TapEvent&) { return (this->*onTap)(); });
  };
  arrow(-180, &Guided::tapPrevious);
  arrow(180, &Guided::tapNext);

  indicator_ = display.newImage(shared_.interfaz(), "assets/img/indicador.png", shared_.cx(), 0);
  indicator_->xScale = indicator_->yScale = 0.3;
  indicator_->tint = kRed;
  eyes_ = shared_.interfaz().insert(makeEyes(shared_));
  eyes_->xScale = 0.22;
  eyes_->yScale = 0.2;
  eyes_->setSequence(kEyesCalm);
  eyes_->play();
  // The marker with its eyes is a button for its key: one target over both, wider than
  // a finger, ending at the key's top edge so it never takes the key's own touches.
  markerButton_ = display.newRect(shared_.interfaz(), shared_.cx(), 0, kMarkerButtonWidth, 1);
  markerButton_->alpha = kTouchableOnly;
  markerButton_->name = "marker button";
  markerButton_->addTapListener([this](const engine::TapEvent&) { return tapMarker(); });
  nextBox_ = display.newRoundedRect(shared_.interfaz(), shared_.cx(), 0, 90, 46, 8);
  nextBox_->setStroke(shared_.ctx.palette.colorBorde, 4);
  nextBox_->alpha = 0;
  // The name's ink keeps inside the box's frame ("La#", "Sib" shrink to fit).
  nextName_ = display.newText(shared_.interfaz(), songStyle("", 60, 78, 48), shared_.cx(), 0);
  nextName_->setFillColor({0, 0, 0, 1});
  nextName_->name = "next_note";
  nextName_->alpha = 0;
  loadSong();
}

void Guided::loadSong() {
  showTitle();
  progress_.setText(lesson_.progress());
  placeIndicator();
}

// The title stays on one line: a title wider than the bar would wrap and climb off the
// top of the screen, so it shrinks to fit between the bar's arrows.
void Guided::showTitle() {
  constexpr double kRoomBetweenArrows = 300;
  if (!title_) {
    stroked_text::Options options =
        outlinedWhite(shared_.cx() - 20, shared_.area.top + 31, 36, kRoomBetweenArrows, "center",
                      kSongFont, *shared_.libro_group);
    options.maxLines = 1;
    title_ = stroked_text::newText(shared_.engine, options);
  }
  // A child's song is titled by its cat faces, with no words.
  if (auto* faces = pictureTitle_.get()) faces->removeSelf();
  pictureTitle_ = {};
  const int mine = lesson_.song().childSong;
  title_.setText(mine ? "" : lesson_.title());
  if (!mine) return;
  constexpr double kFaceSize = 34, kFaceStep = 38;
  const Recording& song = mySongs_[size_t(mine - 1)];
  pictureTitle_ =
      drawSongTitle(shared_.engine.display, *shared_.libro_group, song, kFaceSize, kFaceStep);
  pictureTitle_->x = shared_.cx() - 20;  // where the words of a book song's title stand
  pictureTitle_->y = shared_.area.top + 31;
}

int Guided::expectedKey() const {
  const std::vector<int> matches = matchingKeys(keys_, lesson_.expected());
  return matches.empty() ? 0 : matches.back();
}

void Guided::placeIndicator() {
  if (!indicator_) return;
  engine::Tweens& tweens = shared_.engine.tweens;
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(indicator_.get()),
                                   static_cast<engine::DisplayObject*>(eyes_.get()),
                                   static_cast<engine::DisplayObject*>(markerButton_.get())})
    tweens.cancel(*o);
  const std::string expected = lesson_.expected();
  // With several matching keys the indicator ends over the last, the higher one.
  const int numero = expectedKey();
  keyboard_.glow(numero);
  if (numero > 0) {
    const KeySpec& key = keys_[numero - 1];
    tweens.to(*indicator_, Motion().x(key.x).time(300));
    tweens.to(*eyes_, Motion().x(key.x).time(300));
    tweens.to(*markerButton_, Motion().x(key.x).time(300));
    indicator_->y = key.top() - indicator_->height() * indicator_->yScale / 2;
    eyes_->y = indicator_->y - 30;
    const double top = eyes_->y - 24;
    markerButton_->setSize(kMarkerButtonWidth, key.top() - top);
    markerButton_->y = (top + key.top()) / 2;
    // In front of every creature of the stage (the cats on the wall reach down to it).
    indicator_->toFront();
    eyes_->toFront();
    markerButton_->toFront();
    // Where the marker and its eyes will stand once they have glided there.
    const engine::Bounds m = indicator_->contentBounds(), e = eyes_->contentBounds();
    const double dx = key.x - indicator_->x;
    stage_.keepClearOf({std::min(m.xMin, e.xMin) + dx, std::min(m.yMin, e.yMin),
                        std::max(m.xMax, e.xMax) + dx, std::max(m.yMax, e.yMax)});
  }
  placeMarkerShape(numero);
  nextName_->setText(shown(withoutOctave(expected)));
  nextBox_->y = indicator_->y - 6;
  nextName_->y = indicator_->y + 2;
}

// The marker carries the shape of the key it points at, gliding with it.
void Guided::placeMarkerShape(int numero) {
  if (auto* old = markerShape_.get()) old->removeSelf();
  markerShape_ = {};
  if (!shared_.shapes || numero == 0) return;
  constexpr double kMarkerShapeSize = 20;
  markerShape_ = newNoteShape(shared_.engine.display, shared_.interfaz(),
                              keys_[numero - 1].nota, indicator_->x, indicator_->y - 4,
                              kMarkerShapeSize);
  markerShape_->alpha = indicator_->alpha;
  shared_.engine.tweens.to(*markerShape_, Motion().x(keys_[numero - 1].x).time(300));
}

bool Guided::tapMarker() {
  if (shared_.ctx.game.pause || !helpOn()) return true;
  if (const int numero = expectedKey()) keyboard_.play(numero);
  return true;
}

// "Not that one": the right key hops and the marker bows towards it, on every wrong key
// (a bow that comes during a bow starts again from the marker's place).
void Guided::nodAtKey() {
  const int numero = expectedKey();
  if (numero == 0) return;
  keyboard_.hop(numero);
  engine::Tweens& tweens = shared_.engine.tweens;
  tweens.cancelTag(kNodTag);
  const double markerY = keys_[numero - 1].top() - indicator_->height() * indicator_->yScale / 2;
  const std::pair<engine::DisplayObject*, double> bowing[] = {
      {indicator_.get(), markerY}, {eyes_.get(), markerY - 30}, {markerShape_.get(), markerY - 4}};
  for (const auto& [o, home] : bowing) {
    if (!o) continue;
    o->y = home;
    engine::Ref<engine::DisplayObject> ref(o->shared_from_this());
    tweens.to(*o, Motion()
                      .y(home + kNod)
                      .time(260)
                      .iterations(2)
                      .ease(engine::Easing::continuousLoop)
                      .tag(kNodTag)
                      .then([ref, home = home] {
                        if (auto* d = ref.get()) d->y = home;
                      }));
  }
}

void Guided::enterBabyMode() {
  keyboard_.setStandIn([this](int) { return expectedKey(); });
}

void Guided::appeared() {
  placeIndicator();
  hearFirst_.songShown();
}

void Guided::check(const std::string& played) {
  hearFirst_.stop();  // the child plays: the phrase gives way at once
  switch (lesson_.check(played)) {
    case Verdict::wrong:
      wrongKey();
      return;
    case Verdict::right:
      rightKey();
      break;
    case Verdict::finished:
      rightKey();
      songFinished();
      break;
  }
  progress_.setText(lesson_.progress());
  placeIndicator();
}

void Guided::wrongKey() {
  if (helpOn()) nodAtKey();
  const auto worried = worriedEyes(eyes_->sequence());
  if (!worried) return;  // the fourth wrong key in a row changes nothing
  eyes_->setSequence(*worried);
  eyes_->play();
  engine::Ref<engine::Image> quaver = quaver_;
  quaver_->rotation = -12;
  shared_.engine.tweens.to(*quaver_, Motion()
                                         .rotation(12.0)
                                         .time(240)
                                         .iterations(3)
                                         .ease(engine::Easing::continuousLoop)
                                         .then([quaver] {
                                           if (auto q = quaver.get()) q->rotation = 0;
                                         }));
}

void Guided::rightKey() {
  if (eyes_->sequence() != kEyesCalm) {
    eyes_->setSequence(kEyesCalm);
    eyes_->play();
  }
  engine::Tweens& tweens = shared_.engine.tweens;
  tweens.cancel(*quaver_);
  quaver_->rotation = 0;
  quaver_->xScale = quaver_->yScale = kQuaverScale;
  engine::Ref<engine::Image> quaver = quaver_;
  engine::Tweens* t = &tweens;
  tweens.to(*quaver_, Motion()
                          .xScale(0.1)
                          .yScale(0.1)
                          .time(240)
                          .ease(engine::Easing::outSine)
                          .delta()
                          .then([quaver, t] {
                            if (auto q = quaver.get())
                              t->to(*q, Motion().xScale(-0.1).yScale(-0.1).time(10).delta());
                          }));
}

void Guided::songFinished() {
  shared_.debug("Se terminó de tocar la canción");
  stage_.flyBird();
  stage_.releaseBalloons();
  shared_.after(3000, [this] { showTip(); });
}

// The tip stands under the next-song arrow: what is worth trying after a song is another.
// Tapping it goes there too.
void Guided::showTip() {
  if (!helpOn() || shared_.baby) return;  // a baby's song simply plays on
  const double x = shared_.cx() - 20 + 180 + 30, y = shared_.area.top + 26 + 50;
  auto tip = shared_.engine.display.newImage(shared_.interfaz(), "assets/img/tooltip.png", x, y);
  tip->xScale = tip->yScale = 0.32;
  stroked_text::Options options = outlinedWhite(x, y + 10, 24.0 + shared_.ctx.font_size_offset,
                                                100, "center", shared_.ctx.font_file,
                                                shared_.interfaz());
  options.fitHeight = 40;  // on the tip's bubble, 128 x 70 units
  options.maxFontSize = 24;
  auto text = stroked_text::newText(shared_.engine, options);
  text.setText(shared_.ctx.L("TRY THIS"));
  engine::Ref<engine::Image> tipRef = tip;
  engine::Ref<engine::Snapshot> textRef = text.raw;
  const auto removeTip = [tipRef, textRef] {
    if (auto t = tipRef.get()) t->removeSelf();
    if (auto t = textRef.get()) t->removeSelf();
  };
  tip->addTapListener([this, removeTip](const engine::TapEvent&) {
    if (shared_.ctx.game.pause) return true;
    removeTip();
    next();
    return true;
  });
  engine::Tweens& tweens = shared_.engine.tweens;
  const Motion bob =
      Motion().y(-14.0).time(1000).iterations(10).ease(engine::Easing::continuousLoop).delta();
  if (auto t = textRef.get()) tweens.to(*t, bob);
  tweens.to(*tip, Motion(bob).then(removeTip));
}

void Guided::setHelp(bool on) {
  indicator_->alpha = on ? 1 : 0;
  eyes_->alpha = on ? 1 : 0;
  markerButton_->alpha = on ? kTouchableOnly : 0;
  if (auto* shape = markerShape_.get()) shape->alpha = on ? 1 : 0;
  keyboard_.setGlowShown(on);
  helpIcon_->tint = on ? kRed : engine::Color{0.8f, 0.8f, 0.8f, 0.8f};
  for (engine::DisplayObject* label : labels()) label->alpha = on ? 1 : 0;
  nextBox_->alpha = on ? 0 : 0.8;
  nextName_->alpha = on ? 0 : 1;
}

std::vector<engine::DisplayObject*> Guided::labels() const {
  std::vector<engine::DisplayObject*> found;
  for (const auto& child : shared_.items().children())
    if (child->tag == kLabelTag) found.push_back(child.get());
  return found;
}

void Guided::toggleHelp() {
  setHelp(!helpOn());
}

void Guided::toggleNaming() {
  const bool toSolfege = !solfege();
  shared_.ctx.game.data["nomenclatura"] = toSolfege ? "Do" : "C";
  doImage_->alpha = toSolfege ? 0 : 1;
  auto convert = [&](engine::Text& text) {
    text.setText(toSolfege ? nombreDo(text.text()) : nombreC(text.text()));
  };
  for (engine::DisplayObject* label : labels()) convert(static_cast<engine::Text&>(*label));
  evenLabels();
  convert(*nextName_);
  shared_.ctx.common.saveData();
}

void Guided::next() {
  hearFirst_.stop();
  lesson_.next();
  loadSong();
  hearFirst_.songShown();
}

void Guided::previous() {
  hearFirst_.stop();
  lesson_.previous();
  loadSong();
  hearFirst_.songShown();
}

bool Guided::tapHelp() {
  if (!shared_.ctx.game.pause) toggleHelp();
  return true;
}

bool Guided::tapNaming() {
  toggleNaming();
  return true;
}

bool Guided::tapNext() {
  if (!shared_.ctx.game.pause) next();
  return true;
}

bool Guided::tapPrevious() {
  if (!shared_.ctx.game.pause) previous();
  return true;
}

}  // namespace tobbelkin::piano
