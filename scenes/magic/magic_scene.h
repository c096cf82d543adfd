// Magic Town (the scene "magic"): a meadow under an open sky where things flying past build
// a little town. The scene keeps the lifecycle; the town's parts live beside it.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "scenes/magic/town.h"

namespace tobbelkin {

class Context;

void registerMagicScene(Context& ctx);

namespace magic {

class MagicScene : public engine::Scene {
 public:
  explicit MagicScene(Context& ctx);

  void create() override;
  void willShow() override;
  void didShow() override;
  void willHide() override;
  void didHide() override;

  // For tests and the benchmark.
  Town& town() { return *town_; }

 private:
  Context& ctx_;
  std::unique_ptr<Town> town_;
};

}  // namespace magic
}  // namespace tobbelkin
