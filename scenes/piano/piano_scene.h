// The piano scene ("piano"): the keyboard with its two voices and the staff in both
// modes, the octave button in free play ("pentagrama"), guided learning ("guiado"), and
// the stage around them.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/core/scene.h"
#include "scenes/piano/guided.h"
#include "scenes/piano/keyboard.h"
#include "scenes/piano/piano_shared.h"
#include "scenes/piano/staff.h"
#include "scenes/piano/stage.h"
#include "scenes/piano/tune_recorder.h"

namespace tobbelkin {

class Context;

// Registers the scene "piano" with the app's scene manager.
void registerPianoScene(Context& ctx);

namespace piano {

class PianoScene : public engine::Scene {
 public:
  explicit PianoScene(Context& ctx);

  void create() override;
  void willShow() override;
  void didShow() override;
  void willHide() override;
  void didHide() override;

  // For tests and the benchmark.
  const PianoShared& shared() const { return *shared_; }
  Keyboard& keyboard() { return *keyboard_; }
  Staff& staff() { return *staff_; }
  Stage& stage() { return *stage_; }
  Guided* guided() { return guided_.get(); }
  TuneRecorder* tunes() { return tunes_.get(); }  // free play only

 private:
  void onKeyPlayed(const std::string& played);
  bool onMidi(const engine::MidiNote& note);
  void buildSoundButton();
  void buildOctaveButton();
  bool tapSound();
  bool tapOctave();

  Context& ctx_;
  std::unique_ptr<PianoShared> shared_;
  std::unique_ptr<Stage> stage_;
  std::unique_ptr<Staff> staff_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<Guided> guided_;
  std::unique_ptr<TuneRecorder> tunes_;
  engine::Ref<engine::Image> catButton_, pianoButton_, octaveDown_;
  engine::ListenerId midiListener_;
  std::map<int, int> midiHeld_;  // MIDI key -> the key on screen it holds down
};

}  // namespace piano
}  // namespace tobbelkin
