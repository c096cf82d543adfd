// The 24 keys on screen: each key's face takes its own touches, so several fingers play
// and slide at once, each playing a key once as it enters it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/shapes.h"
#include "scenes/piano/piano_shared.h"

namespace tobbelkin::piano {

class Keyboard {
 public:
  // Called with the played name (as sounded) after the key has sounded.
  using OnPlay = std::function<void(const std::string& played)>;

  Keyboard(PianoShared& shared, OnPlay onPlay);

  // Makes the keys in items_group, black keys above white ones, and starts forgetting
  // fingers that lift or go down anywhere else (so a finger lifted off the keyboard
  // cannot keep a key from sounding when that finger's next touch slides onto it).
  void build();
  ~Keyboard();

  const std::vector<KeySpec>& keys() const { return specs_; }
  engine::Ref<engine::RoundedRect> face(int numero) const { return faces_[numero - 1]; }
  // Fingers on the keyboard and the key each played last.
  const std::map<std::string, int>& toques() const { return toques_; }

  // Plays a key as a finger would (sound, flash, the played name to OnPlay), or the key
  // the stand-in names in its place.
  void play(int numero);
  // Baby mode: which key sounds when a key is touched (0 from it: the touched key).
  void setStandIn(std::function<int(int touched)> standIn) { standIn_ = std::move(standIn); }
  // Plays back a recorded note: its sound in its voice and the flash of the key that plays
  // that name in either octave mode (the current one first), but nothing for OnPlay.
  void sing(const std::string& name, const std::string& voice);
  // A MIDI keyboard's key: sounds at `volume` and looks down until it is released (its
  // sound rings on, as after a finger).
  // Returns the key that went down (another when a stand-in plays for it).
  int press(int numero, float volume);
  void release(int numero);
  // Sounds a key in the chosen voice with its flash, as a finger would, but nothing for
  // OnPlay: the app playing to the child.
  void sound(int numero);
  // Guided learning's hints: a pulsing light on one key (0: none), drawn over its face
  // and under its label, touches passing through to the key; a hop of a key.
  void glow(int numero);
  void setGlowShown(bool shown);
  void hop(int numero);

 private:
  bool onTouch(int numero, const engine::TouchEvent& event);
  void flash(int numero);

  PianoShared& shared_;
  OnPlay onPlay_;
  std::vector<KeySpec> specs_;
  std::vector<engine::Ref<engine::RoundedRect>> bases_, faces_;
  std::vector<engine::Ref<engine::Group>> shapes_;  // each key's note shape, when shown
  std::vector<engine::TweenId> flashes_;
  engine::Ref<engine::RoundedRect> glow_;
  int glowing_ = 0;
  bool glowShown_ = true;
  std::map<std::string, int> toques_;
  std::function<int(int)> standIn_;
  engine::ListenerId fingerListener_;
};

}  // namespace tobbelkin::piano
