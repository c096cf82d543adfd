/*
 * Turns a voice's name into its sound bank and plays through it, and sets timers tied to the
 * scene's life. The bank is looked up at each call, so a change of voice counts from the next
 * sound on.
 */
#include "scenes/piano/piano_shared.h"

#include "engine/core/engine.h"
#include "music/sound_bank.h"

namespace tobbelkin::piano {

Voices::Voices(Context& ctx) : ctx_(ctx) {
  // Both banks are ready before the first touch, so a key sounds at once.
  ctx_.perRun<PianoBank>().load();
  ctx_.perRun<PurrboxBank>().load();
}

SoundBank& Voices::bankOf(const std::string& voice) {
  // Any voice but "piano" sounds from this bank, "gato" included.
  if (voice == "piano") return ctx_.perRun<PianoBank>();
  return ctx_.perRun<PurrboxBank>();
}

void Voices::sonarIn(const std::string& name, const std::string& voice) {
  bankOf(voice).sonar(name);
}


bool Voices::sonar(const std::string& name, float volume) {
  return bank().sonar(name, volume);
}

bool Voices::replay(const std::string& name, std::function<void()> onEnd) {
  // Three characters are enough: "C#2-Db2" gives "C#2", and "C2" stays whole.
  const engine::SoundId sample = bank().sample(name.substr(0, 3));
  if (!sample) return false;
  engine::PlayOptions options;
  options.onComplete = [onEnd = std::move(onEnd)](bool) { onEnd(); };
  ctx_.engine.services.audio.play(sample, std::move(options));
  return true;
}

PianoShared::PianoShared(Context& context, engine::Scene& owner)
    : ctx(context),
      engine(context.engine),
      scene(owner),
      area{context.absolute_x0, context.absolute_x1, context.absolute_y0, context.absolute_y1},
      guiado(context.game.modo == kModoGuiado),
      voices(context) {}

engine::TimerId PianoShared::after(int ms, std::function<void()> fn) {
  // The guard ties the callback to the scene, and the entry in table_timers lets the clean-up
  // cancel it; a timer set directly on the engine would miss both.
  auto id = engine.timers.after(
      ms, scene.guard([fn = std::move(fn)](const engine::TimerEvent&) { fn(); }));
  ctx.table_timers.push_back(id);
  return id;
}

engine::TimerId PianoShared::every(int ms, std::function<void()> fn) {
  auto id = engine.timers.every(
      ms, 0, scene.guard([fn = std::move(fn)](const engine::TimerEvent&) { fn(); }));
  ctx.table_timers.push_back(id);
  return id;
}

int PianoShared::random(int a, int b) {
  return engine.random.random(a, b);
}

}  // namespace tobbelkin::piano
