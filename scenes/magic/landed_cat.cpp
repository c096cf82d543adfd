#include "scenes/magic/landed_cat.h"

#include <memory>

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "music/sound_bank.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

struct LandedCat {
  std::string nota;
  std::string secuencia;  // "sit" or "walk": where it returns after a jump or an arch
};

bool isBusyMove(const std::string& sequence) {
  return sequence == "back" || sequence == "jump2";
}

bool endsInRest(const std::string& sequence) {
  return sequence == "beg" || sequence == "scratch" || sequence == "clean" || sequence == "jump2" ||
         sequence == "back";
}

// A finger on a crowd of cats rings one note, the frontmost cat's; one already arching or
// jumping leaves it to the cat behind. The tap still goes on to what is not a cat (a
// wizard behind a sitting cat stays within reach).
bool tapLandedCat(Town& town, engine::Sprite& cat, const LandedCat& state,
                  const engine::TapEvent& tap) {
  if (isBusyMove(cat.sequence()) || !town.firstCatFor(tap)) return false;
  town.ctx.perRun<PurrboxBank>().sonar(state.nota);
  cat.setSequence(cat.sequence() == "sit" ? "back" : "jump2");
  cat.play();
  return false;
}

void walkToAndFro(Town& town, engine::Sprite& cat, int direccion) {
  town.tween(cat, TweenSpec()
                      .x(-190.0 * direccion)
                      .time(9000)
                      .endless()
                      .easing(engine::Easing::continuousLoop)
                      .delta());
  engine::Ref<engine::Sprite> ref = cat.ref<engine::Sprite>();
  town.setTurningTimer(cat, town.every(4500, [ref] {
    if (auto* c = ref.get()) c->xScale = -c->xScale;
  }));
}

}  // namespace

void landCat(Town& town, engine::Sprite& cat, const std::string& nota, int direccion) {
  town.buildings().insert(cat);
  cat.tag = "gato";
  auto state = std::make_shared<LandedCat>();
  state->nota = nota;
  state->secuencia = town.coin() > 0 ? "sit" : "walk";
  cat.setSequence(state->secuencia);
  if (state->secuencia == "walk") walkToAndFro(town, cat, direccion);
  engine::Ref<engine::Sprite> ref = cat.ref<engine::Sprite>();
  cat.addTapListener([&town, ref, state](const engine::TapEvent& tap) {
    engine::Sprite* c = ref.get();
    return c ? tapLandedCat(town, *c, *state, tap) : false;
  });
  cat.addSpriteListener([ref, state](const engine::SpriteEvent& e) {
    engine::Sprite* c = ref.get();
    if (!c || e.phase != engine::SpriteEvent::Phase::ended || !endsInRest(e.sequence)) return;
    c->setSequence(state->secuencia);
    c->play();
  });
  cat.play();
}

}  // namespace tobbelkin::magic
