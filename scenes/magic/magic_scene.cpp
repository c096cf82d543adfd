/*
 * Registers the scene and runs its lifecycle around one Town, made in create() and used by the
 * later steps. The landscape goes into the scene's items, while buildings, front objects and stars
 * get groups of their own on the stage. Visitors start in willShow(), and didHide() takes the
 * stage groups down.
 */
#include "scenes/magic/magic_scene.h"

#include "common/context.h"
#include "engine/core/engine.h"
#include "music/sound_bank.h"
#include "scenes/magic/landscape.h"
#include "scenes/magic/magic_sounds.h"
#include "scenes/magic/visitors.h"

namespace tobbelkin {

void registerMagicScene(Context& ctx) {
  ctx.engine.scenes.registerScene("magic",
                                  [&ctx] { return std::make_shared<magic::MagicScene>(ctx); });
}

namespace magic {
namespace {

constexpr int kVisitorEveryMs = 7700;

}  // namespace

MagicScene::MagicScene(Context& ctx) : ctx_(ctx) {}

void MagicScene::create() {
  // Entering: the previous scene has been cleaned up; the town starts empty, with clear
  // flags, and only the building line remembers an earlier visit.
  ctx_.engine.input.setMultitouch(true);
  registerSounds(ctx_);
  ctx_.perRun<PurrboxBank>().load();  // a landed cat sings at its first touch
  town_ = std::make_unique<Town>(ctx_, *this);
  buildSkyOverlay(*town_);
  engine::Display& display = ctx_.engine.display;
  // Later groups draw over earlier ones: stars over front, front over buildings. The front group
  // must exist before makeCloud() fills it.
  town_->buildings_group = display.newGroup(ctx_.engine.stage());
  town_->front_group = display.newGroup(ctx_.engine.stage());
  town_->stars_group = display.newGroup(ctx_.engine.stage());
  town_->buildings_group->name = "buildings_group";
  town_->front_group->name = "front_group";
  town_->stars_group->name = "stars_group";
  town_->starsLayer = display.newGroup(*town_->stars_group);
  town_->tipLayer = display.newGroup(*town_->stars_group);
  ctx_.engine.backgroundColor = engine::Color::rgb(120, 196, 245);
  buildLandscape(*town_);
  town_->cloud = makeCloud(*town_);
}

void MagicScene::willShow() {
  ctx_.common.cargando(false);
  ctx_.common.setClickListening(false);
  // The first visitor comes at once, as the timer's first one is 7.7 seconds away.
  spawnVisitor(*town_);
  town_->every(kVisitorEveryMs, [this] { spawnVisitor(*town_); });
}

void MagicScene::didShow() {
  ctx_.common.interfaz2();
  ctx_.engine.services.audio.resumeAll();
  // The town's groups joined the stage in create(), so the interface is raised above them.
  ctx_.interfaz_group->toFront();
}

void MagicScene::willHide() {
  ctx_.common.restart();
  ctx_.common.setClickListening(true);
  ctx_.engine.services.audio.stopAll();
}

void MagicScene::didHide() {
  for (auto* layer :
       {town_->buildings_group.get(), town_->front_group.get(), town_->stars_group.get()}) {
    // A group that is already gone gives null and is skipped.
    if (!layer) continue;
    layer->removeAll();
    layer->removeSelf();
  }
}

}  // namespace magic
}  // namespace tobbelkin
