/*
 * Records what is played on the piano keys, stores it as a song and has the keys play it back.
 * Fingers come in through keyPlayed(), which feeds the recorder; stopRecording() hands the notes
 * to the store, and startPlayback() takes one song that playNext() works through with one timer at
 * a time. Recording and playback exclude each other, as starting either first stops the other.
 * playing_ alone says whether a playback runs, and showPlayState() must follow a change to it or
 * to the store. build() has to come before both, since they use the buttons.
 */
#include "scenes/piano/tune_recorder.h"

#include <algorithm>
#include <cstdio>

#include "common/my_songs_store.h"
#include "common/song_title.h"
#include "engine/core/engine.h"
#include "scenes/piano/motion.h"
#include "scenes/piano/staff_layout.h"

namespace tobbelkin::piano {
namespace {

constexpr double kButtonGap = 60;     // centre to centre, the octave button's step
constexpr double kButtonScale = 0.3;  // as the sound and octave buttons

const engine::Color kSongsGold = engine::Color::rgb(255, 190, 40);
const engine::Color kInk = engine::Color::rgb(70, 46, 40);
constexpr double kRowHeight = 62, kRowWidth = 440;
constexpr double kFaceSize = 42, kFaceStep = 48;

engine::Ref<engine::Group> buttonGroup(engine::Display& display, engine::Group& parent, double x,
                                       double y, std::string name) {
  auto button = display.newGroup(parent);
  button->x = x;
  button->y = y;
  button->name = std::move(name);
  return button;
}

// One of a button's pictures, answering taps with `onTap`.
engine::Ref<engine::Image> buttonPicture(engine::Display& display, engine::Group& button,
                                         const char* path, std::function<bool()> onTap) {
  auto image = display.newImage(button, path);
  image->xScale = image->yScale = kButtonScale;
  image->addTapListener([onTap = std::move(onTap)](const engine::TapEvent&) { return onTap(); });
  return image;
}

std::string todaysDate(engine::Engine& engine) {
  const engine::LocalDateTime t = engine.services.device.now();
  char text[16];
  // The remainders hold the fields to four and two digits, so the ten characters and the
  // terminator fit the 16 bytes; month 3 is written as 03.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year % 10000, t.month % 100, t.day % 100);
  return text;
}

}  // namespace

TuneRecorder::TuneRecorder(PianoShared& shared, Keyboard& keyboard, Stage& stage)
    : shared_(shared),
      keyboard_(keyboard),
      stage_(stage),
      store_(shared.ctx.perRun<MySongsStore>()) {}

void TuneRecorder::build(double y) {
  engine::Display& display = shared_.engine.display;
  engine::Group& ui = shared_.interfaz();
  // One step past the octave button: the record button sits at left + 172, play at left + 232 and
  // the songs button at left + 292.
  const double x = shared_.area.left + 112 + kButtonGap;

  recordButton_ = buttonGroup(display, ui, x, y, "record button");
  // The "rec" cat's ear behind the rim, twitching from its base while it records.
  auto ear = display.newImage(*recordButton_, "assets/img/piano/rec_ear.png", -15, -14);
  ear->xScale = ear->yScale = kButtonScale;
  ear->anchorY = 1;
  ear_ = ear;
  buttonPicture(display, *recordButton_, "assets/img/piano/rec_btn.png",
                [this] { return tapRecord(); });

  playButton_ = buttonGroup(display, ui, x + kButtonGap, y, "play button");
  // Both signs lie in the same place with the same handler; showPlayState() lets only one be seen.
  playSign_ = buttonPicture(display, *playButton_, "assets/img/piano/play_btn.png",
                            [this] { return tapPlay(); });
  stopSign_ = buttonPicture(display, *playButton_, "assets/img/piano/stop_btn.png",
                            [this] { return tapPlay(); });

  songsButton_ = buttonGroup(display, ui, x + 2 * kButtonGap, y, "my songs button");
  buttonPicture(display, *songsButton_, "assets/img/piano/songs_btn.png",
                [this] { return tapSongs(); });
  showPlayState();
}

// Play and the songs list make sense only with something stored, so both buttons stay hidden until
// the first song is added.
void TuneRecorder::showPlayState() {
  const bool any = !store_.songs().empty();
  playButton_->isVisible = any;
  songsButton_->isVisible = any;
  playSign_->isVisible = !playing();
  stopSign_->isVisible = playing();
}

bool TuneRecorder::tapRecord() {
  // While the game is paused the tap is still answered, but it changes nothing.
  if (shared_.ctx.game.pause) return true;
  if (recording()) {
    stopRecording();
  } else {
    startRecording();
  }
  return true;
}

void TuneRecorder::startRecording() {
  stopPlayback();
  hideList();
  recorder_.start(shared_.engine.clock.now());
  // Ends a recording that nobody stops; stopRecording() cancels it when the end comes sooner.
  minuteTimer_ = shared_.after(kRecordingMaxMs, [this] { stopRecording(); });
  engine::Tweens& tweens = shared_.engine.tweens;
  // The pulse scales the group, whose resting scale is 1, and leaves the picture's own 0.3 alone.
  // Being endless, it runs until stopRecording() cancels it.
  tweens.to(*recordButton_,
            Motion().scale(1.15).time(450).endless().ease(engine::Easing::continuousLoop));
  tweens.to(*ear_, Motion().rotation(-25).time(140).endless().ease(engine::Easing::continuousLoop));
  shared_.debug("recording");
}

void TuneRecorder::stopRecording() {
  // Lets startPlayback() and leave() call this without asking whether a recording runs.
  if (!recording()) return;
  // Left running, the old timer would cut short a recording started soon after this one.
  shared_.engine.timers.cancel(minuteTimer_);
  engine::Tweens& tweens = shared_.engine.tweens;
  tweens.cancel(*recordButton_);
  tweens.cancel(*ear_);
  // The tweens may be cancelled halfway through a swing, so the resting pose is set by hand.
  recordButton_->xScale = recordButton_->yScale = 1;
  ear_->rotation = 0;
  // When the recorder gives back no notes, nothing is stored.
  if (auto notes = recorder_.stop()) {
    shared_.debug("recorded " + std::to_string(notes->size()) + " notes");
    store_.add({todaysDate(shared_.engine), std::move(*notes)});
  }
  showPlayState();
}

void TuneRecorder::keyPlayed(const std::string& played) {
  stopPlayback();
  if (!recording()) return;
  const int64_t now = shared_.engine.clock.now();
  recorder_.add(headName(played), shared_.voices.modoSonido(), now);
  // Checked after the note is added, so the note that fills the recording is still part of it.
  if (recorder_.full(now)) stopRecording();
}

bool TuneRecorder::tapPlay() {
  if (shared_.ctx.game.pause) return true;
  if (playing()) {
    stopPlayback();
  } else if (!store_.songs().empty()) {
    startPlayback(store_.songs().back());
  }
  return true;
}

// The song is taken by value, so it stays whole when stopRecording() adds another to the store.
void TuneRecorder::startPlayback(Recording song) {
  stopRecording();
  stopPlayback();
  // Set before showPlayState(), which reads it to choose the sign. playNext() then runs at once,
  // so a note at 0 ms sounds without waiting for a timer.
  playing_ = Playback{std::move(song), shared_.engine.clock.now(), 0, {}};
  showPlayState();
  playNext();
}

// Each note is due at the playback's start plus its own time, so a late timer never
// pushes the notes after it.
void TuneRecorder::playNext() {
  // This reference points into playing_, so it is dead once stopPlayback() has reset it; nothing
  // called in the loop may end the playback.
  Playback& p = *playing_;
  const int64_t now = shared_.engine.clock.now();
  // A loop, so that notes due together sound together. With start 1000 and notes at 0, 300, 300
  // and 500 ms, a call at 1310 sings both notes due at 1300.
  while (p.next < p.song.notes.size() && p.start + p.song.notes[p.next].ms <= now) {
    const RecordedNote& note = p.song.notes[p.next++];
    keyboard_.sing(note.name, note.voice);
    catSings();
  }
  // A song without notes ends here on its first call.
  if (p.next == p.song.notes.size()) {
    // The last note rings on; the button turns back to play at once.
    stopPlayback();
    return;
  }
  // The loop has passed everything due, so the wait is above zero: in the example, 1500 - 1310 =
  // 190 ms.
  p.timer = shared_.after(int(p.start + p.song.notes[p.next].ms - now), [this] { playNext(); });
}

// A note rises from each stage cat's head and fades: the cats are singing the tune.
void TuneRecorder::catSings() {
  constexpr int kRiseMs = 700;
  for (const engine::Ref<engine::Sprite>& cat : {stage_.wanderingCat(), stage_.sleepingCat()}) {
    // Either cat may be absent from the stage.
    if (!cat) continue;
    const engine::Bounds b = cat->contentBounds();
    auto note = shared_.engine.display.newImage(shared_.items(), "assets/img/nota.png",
                                                b.center().x, b.yMin + b.height() * 0.2);
    note->xScale = note->yScale = 0.35;
    note->name = "sung note";
    engine::Ref<engine::Image> ref(note);
    // The note rises 40 from a fifth of the way down the cat: with its top at 200 and height 100,
    // from 220 to 180. The callback asks the reference first, as the note may be gone by then.
    shared_.engine.tweens.to(*note, Motion().y(note->y - 40).alpha(0).time(kRiseMs).then([ref] {
      if (auto* n = ref.get()) n->removeSelf();
    }));
  }
}

void TuneRecorder::stopPlayback() {
  if (!playing_) return;
  // The timer's id lives inside playing_, so it is cancelled before the reset; a playNext() still
  // to come would find no playback to read.
  shared_.engine.timers.cancel(playing_->timer);
  playing_.reset();
  showPlayState();
}

void TuneRecorder::leave() {
  stopRecording();
  stopPlayback();
}

bool TuneRecorder::tapSongs() {
  if (shared_.ctx.game.pause) return true;
  if (listShown()) {
    hideList();
  } else {
    showList();
  }
  return true;
}

void TuneRecorder::showList() {
  hideList();
  engine::Display& display = shared_.engine.display;
  const VisibleArea& area = shared_.area;
  list_ = display.newGroup(shared_.interfaz());
  list_->name = "my songs";
  // A tap beside the card closes it.
  auto shade = display.newRect(*list_, (area.left + area.right) / 2, (area.top + area.bottom) / 2,
                               area.right - area.left, area.bottom - area.top);
  shade->setFillColor(engine::Color{0, 0, 0, 0.35f});
  shade->addTapListener([this](const engine::TapEvent&) {
    hideList();
    return true;
  });
  // Touches stop at the shade, so the keys under the list do not play.
  shade->addTouchListener([](const engine::TouchEvent&) { return true; });

  const MySongs& songs = store_.songs();
  // Twelve is left above and below the rows: three songs give 3 * 62 + 24 = 210, with row centres
  // at 43, 105 and 167 from the top.
  const double height = kRowHeight * double(songs.size()) + 24;
  const double top = shared_.cy() - 30 - height / 2;
  auto card =
      display.newRoundedRect(*list_, shared_.cx(), top + height / 2, kRowWidth + 24, height, 18);
  card->setFillColor(engine::Color::rgb(255, 248, 230));
  card->setStroke(kSongsGold, 5);
  rows_.clear();
  for (size_t i = 0; i < songs.size(); ++i) {
    const Recording& song = songs[songs.size() - 1 - i];  // the newest on top
    auto row = display.newGroup(*list_);
    row->x = shared_.cx();
    row->y = top + 12 + kRowHeight * (double(i) + 0.5);
    row->name = "my song " + std::to_string(i + 1);
    auto back = display.newRoundedRect(*row, 0, 0, kRowWidth, kRowHeight - 8, 12);
    back->setFillColor(engine::Color::rgb(255, 236, 190));
    back->addTapListener([this, song](const engine::TapEvent&) {
      hideList();
      startPlayback(song);
      return true;
    });
    // The title is placed by its middle, so x moves right by half the span of its faces: one face
    // sits at -186, while three centre on -138 and still begin at -186.
    auto title = drawSongTitle(display, *row, song, kFaceSize, kFaceStep);
    // Left-aligned: the faces start at the row's left end whatever their number.
    title->x = -kRowWidth / 2 + 34 +
               kFaceStep * (std::min(int(song.notes.size()), kSongTitleFaces) - 1) / 2;
    title->y = 2;
    engine::TextStyle style;
    style.text = song.date;
    style.font = shared_.ctx.font_file;
    style.fontSize = 22 + shared_.ctx.font_size_offset;
    auto date = display.newText(*row, style, kRowWidth / 2 - 74, 0);
    date->setFillColor(kInk);
    rows_.push_back(row);
  }
}

void TuneRecorder::hideList() {
  // Does nothing to the display when no list is open, which lets showList() and startRecording()
  // call it freely. The rows go with their parent group.
  if (auto* list = list_.get()) list->removeSelf();
  list_ = {};
  rows_.clear();
}

}  // namespace tobbelkin::piano
