// What the parts of the Kitty Room share during one visit: the app's context, the scene
// (every callback that may come due later is guarded by it), the room's light, and the
// few helpers every part uses: registered timers, tweens, effects by their key.
#pragma once

#include <functional>
#include <string>

#include "common/context.h"
#include "common/tween_spec.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "scenes/purrbox/room_layout.h"

namespace tobbelkin::purrbox {

// The room's light. Every visit starts lit.
enum class Light { lit, lampOff, dark };

struct Room {
  Room(Context& context, engine::Scene& owner)
      : ctx(context), engine(context.engine), scene(owner) {}

  Context& ctx;
  engine::Engine& engine;
  engine::Scene& scene;
  Light light = Light::lit;

  engine::Group& items() const { return *ctx.items_group; }
  engine::Display& display() const { return engine.display; }
  bool paused() const { return ctx.game.pause; }
  void debug(const std::string& line) const { ctx.common.printdebug(line); }
  int random(int a, int b) const { return engine.random.random(a, b); }
  int coin() const { return engine.random.coin(); }
  double rightEdge() const { return ctx.absolute_x1; }

  // A one-shot timer that the clean-up cancels when the room is left.
  engine::TimerId after(int ms, std::function<void()> fn);
  // A tween whose completion does nothing once the room has been left.
  engine::TweenId tween(engine::DisplayObject& target, TweenSpec spec,
                        std::function<void()> then = {});
  // Plays the effect registered under `key` in `sonidos`; `ended` runs when it ends or is
  // stopped, and at once when the effect could not be loaded (the prop is then silent
  // but never stays busy).
  engine::PlaybackId sound(const std::string& key, std::function<void()> ended = {}, int loops = 0);
  void play(engine::Sprite& sprite, const std::string& sequence) const;
  // A tap handler that does nothing while the game is paused; the tap is taken either way.
  void onTap(engine::DisplayObject& object, std::function<void()> answer) const;
  // An invisible rectangle that still receives taps (opacity 0.01).
  engine::Ref<engine::Rect> hotSpot(const Spot& spot) const;
};

}  // namespace tobbelkin::purrbox
