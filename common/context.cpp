#include "common/context.h"

#include <cmath>

namespace tobbelkin {
namespace {

struct SafeBounds {
  double x0, x1, y0, y1;
};

// The safe area is centred on the content area, so on the axis where the screen has more
// room its edges lie beyond the content's.
SafeBounds safeAreaBounds(engine::Engine& engine) {
  const double w = engine.contentWidth(), h = engine.contentHeight();
  const engine::Size safe = engine.services.device.safeAreaSize();
  return {-std::abs((safe.width - w) / 2), (safe.width - w) / 2 + w,
          -std::abs((safe.height - h) / 2), (safe.height - h) / 2 + h};
}

ReadResource resourceReader(engine::Files& files) {
  return [&files](const std::string& path) { return files.readResource(path); };
}

}  // namespace

// The members are built in their declaration order: the bounds before `common`, whose
// loading sizes the overlays by them.
Context::Context(engine::Engine& engine, const ContextConfig& config)
    : engine(engine),
      game{nullptr, false, "", config.debug},
      table_timers(engine.timers),
      absolute_x0(safeAreaBounds(engine).x0),
      absolute_x1(safeAreaBounds(engine).x1),
      absolute_y0(safeAreaBounds(engine).y0),
      absolute_y1(safeAreaBounds(engine).y1),
      i18n(
          resourceReader(engine.services.files),
          [&device = engine.services.device] { return device.languageCode(); },
          [&log = engine.log](const std::string& line) { log.info(line); }),
      tienda(config.tienda),
      sprite_library(engine),
      common(*this, config.savePassphrase) {}

}  // namespace tobbelkin
