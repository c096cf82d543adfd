// "Hear it first": a big ear button in guided learning plays the next phrase of the song
// (up to the note it rests on, at most eight notes) in the chosen voice, the glow moving
// to each key as it sounds; then the glow goes back to the key the song waits for. A song
// the child has never had starts by playing its first phrase once; the save record keeps
// which songs have been heard ("songsHeard": their book positions).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/group.h"
#include "engine/core/ref.h"
#include "engine/core/timers.h"
#include "scenes/piano/guided_lesson.h"
#include "scenes/piano/piano_shared.h"

namespace tobbelkin::piano {

class Keyboard;

// The time from one note of the phrase to the next, and from the last to the waiting glow.
inline constexpr int kHearNoteMs = 520;
// A first-time song's phrase starts this long after the song appears.
inline constexpr int kFirstHearingDelayMs = 700;

class HearFirst {
 public:
  // `done` runs after the phrase (or when it is stopped): the glow returns to the song.
  HearFirst(PianoShared& shared, Keyboard& keyboard, const Lesson& lesson,
            std::function<void()> done);
  ~HearFirst();

  void buildButton(double x, double y);
  // Plays the phrase from the note the song waits for (again from its start if playing).
  void play();
  // Stops a phrase that is playing (a key of the child's, another song, help off).
  void stop();
  bool playing() const { return !timers_.empty(); }
  // A song was put in front of the child: a first-time song plays its first phrase once.
  void songShown();

  engine::Ref<engine::Group> button() const { return button_; }

 private:
  void playNote(int numero, bool last);
  bool heard(int position) const;
  void markHeard(int position);

  PianoShared& shared_;
  Keyboard& keyboard_;
  const Lesson& lesson_;
  std::function<void()> done_;
  engine::Ref<engine::Group> button_;
  std::vector<engine::TimerId> timers_;
};

}  // namespace tobbelkin::piano
