// What the parts of the piano scene share while it is shown: the app's context, the
// visible area, the mode, the two voices and the scene's own layers.
#pragma once

#include <functional>
#include <string>

#include "common/context.h"
#include "engine/core/group.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "scenes/piano/keyboard_layout.h"

namespace tobbelkin {
class SoundBank;
}

namespace tobbelkin::piano {

inline constexpr const char* kModoLibre = "pentagrama";
inline constexpr const char* kModoGuiado = "guiado";

// The keys' two voices. `sonar` plays a key's name (a black key's double name sounds
// by its sharp name); `replay` plays a staff head's name and reports when it ends.
class Voices {
 public:
  explicit Voices(Context& ctx);
  bool sonar(const std::string& name, float volume = 1);
  // Plays a name in the given voice ("gato" or "piano"), whichever is chosen now.
  void sonarIn(const std::string& name, const std::string& voice);
  // False when the bank has no sample for the name: nothing sounds, nothing will end.
  bool replay(const std::string& name, std::function<void()> onEnd);

  const std::string& modoSonido() const { return modoSonido_; }
  void setModoSonido(std::string modo) { modoSonido_ = std::move(modo); }

 private:
  SoundBank& bank() { return bankOf(modoSonido_); }  // the bank of the current voice
  SoundBank& bankOf(const std::string& voice);

  Context& ctx_;
  std::string modoSonido_ = "gato";
};

struct PianoShared {
  PianoShared(Context& context, engine::Scene& owner);

  Context& ctx;
  engine::Engine& engine;
  engine::Scene& scene;  // callbacks that may come due later are guarded by it
  VisibleArea area;      // L, R, T, B
  bool guiado = false;
  bool modoAgudo = false;
  bool shapes = true;  // keys, staff heads and the marker carry their note's shape
  bool baby = false;  // guided learning in baby mode: any key plays the song's next note
  Voices voices;
  engine::Ref<engine::Group> penta_group;  // the staff's heads, slides left as a whole
  engine::Ref<engine::Group> libro_group;  // guided learning's song bar

  engine::Group& items() const { return *ctx.items_group; }
  engine::Group& interfaz() const { return *ctx.interfaz_group; }
  void debug(const std::string& line) const { ctx.common.printdebug(line); }
  // A timer that the clean-up cancels when the scene is left.
  engine::TimerId after(int ms, std::function<void()> fn);
  engine::TimerId every(int ms, std::function<void()> fn);
  int random(int a, int b);
  double cx() const { return ctx.centerX(); }
  double cy() const { return ctx.centerY(); }
};

}  // namespace tobbelkin::piano
