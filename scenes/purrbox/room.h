// What the parts of the Kitty Room share during one visit: the app's context, the scene
// (every callback that may come due later is guarded by it), the room's light, and the
// few helpers every part uses: registered timers, tweens, effects by their key.
#pragma once

#include <functional>
#include <string>

#include "common/context.h"
#include "common/tween_spec.h"
#include "engine/core/group.h"
#include "engine/core/scene.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"
#include "scenes/purrbox/room_layout.h"

namespace tobbelkin::purrbox {

// The room's light. Every visit starts lit.
enum class Light { lit, lampOff, dark };

// The part of a sprite's frame that holds its picture (the frame without its empty
// border), in the sprite's local frame.
engine::Bounds drawnPart(const engine::Sprite& sprite);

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
  // A tap handler that does nothing while the game is paused; the tap is taken either way,
  // and so is every touch, so that a finger on the thing never reaches a cat behind it.
  void onTap(engine::DisplayObject& object, std::function<void()> answer) const;
  // The same, for an answer that starts where the finger is.
  void onTapAt(engine::DisplayObject& object, std::function<void(engine::Point)> answer) const;
  // An invisible rectangle that still receives taps (opacity 0.01).
  engine::Ref<engine::Rect> hotSpot(const Spot& spot) const;
  // An invisible hot spot that takes touches on the outline only.
  engine::Ref<engine::Rect> hotSpot(const Outline& outline) const;
  // The picture takes touches only on its drawn outline (given where the picture stands at
  // rest: its anchor at `at`, shown at `scale`); it moves and turns with the picture.
  static void fit(engine::DisplayObject& picture, engine::Point at, double scale,
                  const Outline& outline);
  // A sprite takes touches only on what its frame shows now (its frame is larger): the
  // box of the drawing, or for a round creature the oval in it.
  static void fitToFrame(engine::Sprite& sprite, bool round);

  // In front of the whole room and of the night shade: the effects that come and go
  // (sparkle stars, rings, puffs, notes, the passing cloud) and the night sky's moon.
  engine::Ref<engine::Group> effects;
  // Brings the effects back in front after something was laid over the room.
  void effectsToFront() const;
};

}  // namespace tobbelkin::purrbox
