#include "scenes/galaxy/galaxy_visit.h"

namespace tobbelkin::galaxy {

std::function<void()> removing(engine::Ref<engine::DisplayObject> object) {
  return [object] {
    if (auto* o = object.get()) o->removeSelf();
  };
}

GalaxyVisit::GalaxyVisit(Context& c, engine::Scene& s)
    : ctx(c),
      engine(c.engine),
      scene(s),
      edges{c.absolute_x0, c.absolute_x1, c.absolute_y0, c.absolute_y1},
      run(c.perRun<GalaxyRun>()) {}

double GalaxyVisit::layerX(double screenX) const {
  const engine::Group* layer = ctx.items_group.get();
  return screenX - (layer ? layer->x : 0);
}

void GalaxyVisit::stopSky() {
  speed = 0;
  engine.timers.pause(spawner);
}

void GalaxyVisit::moveSky() {
  engine.timers.resume(spawner);
  speed = kNormalSpeed;
}

void GalaxyVisit::play(const std::string& key) {
  auto it = ctx.sonidos.find(key);
  if (it != ctx.sonidos.end()) engine.services.audio.play(it->second);
}

}  // namespace tobbelkin::galaxy
