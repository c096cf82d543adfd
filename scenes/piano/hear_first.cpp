/*
 * Plays a phrase of the current lesson as a chain of timers, lighting and sounding one key at a
 * time. play() turns the notes from the lesson's current one into key numbers and schedules them,
 * and playNote() hands control back through done_ after the last. timers_ doubles as the playing
 * state: it keeps the ids of timers that have fired until the phrase ends or stop() empties it.
 * The lesson is only read here, so listening never moves the child's place in the song.
 */
#include "scenes/piano/hear_first.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "scenes/piano/keyboard.h"
#include "scenes/piano/phrases.h"

namespace tobbelkin::piano {
namespace {

constexpr const char* kHeardKey = "songsHeard";
constexpr double kButtonRadius = 36;  // bigger than the buttons beside it
constexpr double kPi = 3.14159265358979;

// Points on an arc around (cx, cy), angles in degrees from the right, clockwise on screen.
std::vector<engine::Point> arc(double cx, double cy, double r, double from, double to) {
  std::vector<engine::Point> points;
  constexpr int kSteps = 14;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = (from + (to - from) * i / kSteps) * kPi / 180;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

}  // namespace

HearFirst::HearFirst(PianoShared& shared, Keyboard& keyboard, const Lesson& lesson,
                     std::function<void()> done)
    : shared_(shared), keyboard_(keyboard), lesson_(lesson), done_(std::move(done)) {}

HearFirst::~HearFirst() {
  // The pending callbacks hold this, so they must not outlive it; done_ is not called here.
  for (engine::TimerId id : timers_) shared_.engine.timers.cancel(id);
}

// A round orange button with an ear and two sound waves, drawn from shapes.
void HearFirst::buildButton(double x, double y) {
  engine::Display& display = shared_.engine.display;
  button_ = display.newGroup(shared_.interfaz());
  button_->name = "ear button";
  button_->x = x;
  button_->y = y;
  engine::Group& g = *button_;
  auto disc = display.newCircle(g, 0, 0, kButtonRadius);
  disc->setFillColor(engine::Color::rgb(255, 150, 60));
  disc->setStroke({1, 1, 1, 1}, 5);
  const engine::Color ink = engine::Color::rgb(90, 40, 20);
  // The ear: an outer curve that closes into the lobe, and the inner fold.
  auto outer = display.newLine(g, arc(-6, -4, 17, 150, 390), 6);
  outer->setStrokeColor(ink);
  // The lobe starts where the outer arc ends, at 390 degrees: x is -6 + 17 cos 30, y is -4 + 17
  // sin 30 = 4.5.
  auto lobe = display.newLine(g, {{-6 + 17 * std::cos(30 * kPi / 180), 4.5}, {-2, 14}, {-10, 22}}, 6);
  lobe->setStrokeColor(ink);
  auto fold = display.newLine(g, arc(-6, -4, 7, 180, 380), 4);
  fold->setStrokeColor(ink);
  for (double r : {24.0, 32.0}) {
    auto wave = display.newLine(g, arc(2, -2, r, -40, 40), 4);
    wave->setStrokeColor({1, 1, 1, 1});
  }
  disc->addTapListener([this](const engine::TapEvent&) {
    // During a pause the tap is still consumed, but nothing plays.
    if (!shared_.ctx.game.pause) play();
    return true;
  });
}

void HearFirst::play() {
  // Clears the earlier phrase first, so two sets of timers never overlap; if one was pending,
  // done_ runs before the new first note.
  stop();
  const std::vector<std::string>& notes = lesson_.notasCancion();
  const int from = lesson_.notaActual();
  const int end =
      phraseEnd(restingNotes(lesson_.song().name), from, static_cast<int>(notes.size()));
  if (end == 0) return;
  shared_.debug("hear it first " + std::to_string(from) + "-" + std::to_string(end));
  std::vector<int> phrase;
  for (int i = from; i <= end; ++i) {
    const std::vector<int> matches = matchingKeys(keyboard_.keys(), notes[size_t(i - 1)]);
    // The last match is the key the indicator also ends on. A note with no key is dropped and
    // leaves no silent gap, as the delays count the entries of phrase.
    if (!matches.empty()) phrase.push_back(matches.back());
  }
  // The first note at once: the button answers the touch with sound.
  for (size_t i = 0; i < phrase.size(); ++i) {
    const int numero = phrase[i];
    const bool last = i + 1 == phrase.size();
    if (i == 0) {
      playNote(numero, last);
    } else {
      // With three keys the notes sound at 0, 520 and 1040 ms, and done_ follows at 1560 ms.
      timers_.push_back(
          shared_.after(kHearNoteMs * int(i), [this, numero, last] { playNote(numero, last); }));
    }
  }
}

void HearFirst::playNote(int numero, bool last) {
  if (numero > 0) {
    keyboard_.glow(numero);
    // sound() does not go through the keyboard's onPlay_ callback, so these notes are not reported
    // as keys the child played.
    keyboard_.sound(numero);
  }
  if (!last) return;
  // The song waits for the child once the last note has had its time.
  timers_.push_back(shared_.after(kHearNoteMs, [this] {
    // Emptied before done_ so that playing() is already false there and a stop() made from it
    // returns at once.
    timers_.clear();
    if (done_) done_();
  }));
}

void HearFirst::stop() {
  // With nothing pending done_ is not called, so repeated stops are harmless.
  if (timers_.empty()) return;
  for (engine::TimerId id : timers_) shared_.engine.timers.cancel(id);
  timers_.clear();
  if (done_) done_();
}

void HearFirst::songShown() {
  const int position = lesson_.position();
  if (heard(position)) return;
  // Marked before the phrase starts, so a first hearing that is cut short is not offered again.
  markHeard(position);
  stop();
  // The delay sits in timers_ too, so playing() is true during the wait and stop() can cancel the
  // hearing before it begins.
  timers_.push_back(shared_.after(kFirstHearingDelayMs, [this] { play(); }));
}

bool HearFirst::heard(int position) const {
  const auto& data = shared_.ctx.game.data;
  // The key must be known to exist before the lookup, because operator[] on const JSON cannot add
  // a missing one.
  if (!data.is_object() || !data.contains(kHeardKey) || !data[kHeardKey].is_array()) return false;
  const auto& list = data[kHeardKey];
  return std::find(list.begin(), list.end(), position) != list.end();
}

void HearFirst::markHeard(int position) {
  auto& data = shared_.ctx.game.data;
  // Without a save record nothing is stored, and the song counts as unheard the next time it is
  // shown.
  if (!data.is_object()) return;
  if (!data.contains(kHeardKey) || !data[kHeardKey].is_array())
    data[kHeardKey] = nlohmann::json::array();
  data[kHeardKey].push_back(position);
  shared_.ctx.common.saveData();
}

}  // namespace tobbelkin::piano
