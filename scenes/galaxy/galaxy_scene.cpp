#include "scenes/galaxy/galaxy_scene.h"

#include <utility>

#include "common/context.h"
#include "music/sound_bank.h"
#include "scenes/galaxy/sky.h"

namespace tobbelkin {

void registerGalaxyScene(Context& ctx) {
  ctx.engine.scenes.registerScene("galaxy",
                                  [&ctx] { return std::make_shared<galaxy::GalaxyScene>(ctx); });
}

namespace galaxy {

namespace {

// The effects of sonidos and their files; the chimes and "grande" are Magic Town's too.
constexpr std::pair<const char*, const char*> kSounds[] = {
    {"star_1", "assets/audio/magic/star_1.mp3"},
    {"star_2", "assets/audio/magic/star_2.mp3"},
    {"star_3", "assets/audio/magic/star_3.mp3"},
    {"star_4", "assets/audio/magic/star_4.mp3"},
    {"star_5", "assets/audio/magic/star_5.mp3"},
    {"speed", "assets/audio/galaxy/speed.mp3"},
    {"stop", "assets/audio/galaxy/stop.mp3"},
    {"play", "assets/audio/galaxy/play.mp3"},
    {"crecer", "assets/audio/galaxy/crecer.mp3"},
    {"decrecer", "assets/audio/galaxy/decrecer.mp3"},
    {"meteoritos", "assets/audio/galaxy/meteoritos.mp3"},
    {"grande", "assets/audio/magic/grande.mp3"},
};

}  // namespace

GalaxyScene::GalaxyScene(Context& ctx) : ctx_(ctx) {}

void GalaxyScene::create() {
  // Several fingers at once, for the rest of the run.
  ctx_.engine.input.setMultitouch(true);
  loadSounds();
  // The tune of the jet cat meows its first note 1 ms after the tap: the bank is ready.
  ctx_.perRun<PurrboxBank>().load();
  visit_ = std::make_unique<GalaxyVisit>(ctx_, *this);
  stars_ = std::make_unique<StarPaths>(*visit_);
  planets_ = std::make_unique<Planets>(*visit_, *stars_);
  boost_ = std::make_unique<Boost>(*visit_, *stars_);
  engine::Engine& e = ctx_.engine;
  visit_->bg_group = e.display.newGroup(e.stage());
  visit_->bg_group->name = "bg_group";
  visit_->streaks = e.display.newGroup(e.stage());
  visit_->streaks->name = "streaks";
  buildSky(*visit_);
}

void GalaxyScene::loadSounds() {
  engine::Audio& audio = ctx_.engine.services.audio;
  for (const auto& [key, path] : kSounds) ctx_.sonidos[key] = audio.loadSound(path);
}

void GalaxyScene::willShow() {
  ctx_.common.cargando(false);
  ctx_.common.setClickListening(false);
  stars_->clearSelection();
  visit_->setSpeed(kNormalSpeed);
  for (int i = 0; i < kFirstStars; ++i) stars_->makeStar();
  systemListener_ = ctx_.engine.input.addSystemListener(
      guard([this](engine::SystemEvent event) { onSystem(event); }));
  const double x = visit_->random(0, 1000);
  planets_->makePlanet(x, visit_->random(60, 400));
}

void GalaxyScene::didShow() {
  engine::Engine& e = ctx_.engine;
  auto exit = ctx_.common.interfaz2();
  if (exit) holdTouches(*exit);
  boost_->buildButton(exit ? exit->y : ctx_.absolute_y0 + 25);
  e.services.audio.resumeAll();
  ctx_.interfaz_group->toFront();
  visit_->registeredTimer(kScrollTickMs, 0, [this](const auto&) {
    visit_->scroll();
    planets_->dropSpreadRings();
  });
  // The streaks just above the sky, both behind everything else.
  visit_->streaks->toBack();
  visit_->bg_group->toBack();
  visit_->spawner = visit_->registeredTimer(kSpawnerMs, 0, [this](const auto&) { spawn(); });
  ctx_.common.alerta("CONNECT_STARS");
}

void GalaxyScene::willHide() {
  ctx_.common.restart();
  planets_->removeFlyers();
  if (auto* streaks = visit_->streaks.get()) streaks->removeSelf();
  ctx_.common.setClickListening(true);
  ctx_.engine.services.audio.stopAll();
}

void GalaxyScene::didHide() {
  if (auto* sky = visit_->bg_group.get()) sky->removeSelf();
  ctx_.engine.input.removeListener(systemListener_);
}

// Ahead of the visible sky, on its right: a star mostly, now and then a planet.
void GalaxyScene::spawn() {
  const SkyEdges& edges = visit_->edges;
  const double y = visit_->random(30, int(edges.bottom));
  const double x = visit_->random(900, int(edges.right) + 500);
  const int r = visit_->random(1, 31);
  if (r >= 30) {
    planets_->makePlanet(x, y);
  } else if (r != 10) {
    stars_->makeStar(engine::Point{x, y});
  }
}

// Only when no dialog holds the input lock. After a resumption the sky moves at its
// normal speed even if it had been stopped.
void GalaxyScene::onSystem(engine::SystemEvent event) {
  if (ctx_.game.pause) return;
  if (event == engine::SystemEvent::suspend) {
    visit_->stopSky();
  } else {
    visit_->moveSky();
  }
}

}  // namespace galaxy
}  // namespace tobbelkin
