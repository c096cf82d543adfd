/*
 * Makes the painted furniture answer touches. build() lays the hot spots of one picture layer and
 * remembers them; listen() goes through what was remembered and attaches a handler chosen by each
 * thing's Answer, so it has to come after the builds. Cloth, wood and the window are answered here
 * with short animations in the room's effects group, which remove themselves at their end; the
 * other answers are passed on to the props or the light.
 */
#include "scenes/purrbox/room_things.h"

#include <cmath>

#include "engine/core/engine.h"
#include "scenes/purrbox/light.h"
#include "scenes/purrbox/props.h"

namespace tobbelkin::purrbox {
namespace {

constexpr engine::Color kFluff = engine::Color::rgb(255, 246, 230);
constexpr engine::Color kSawdust = engine::Color::rgb(236, 196, 140);
constexpr engine::Color kOutline = engine::Color::rgb(70, 40, 35);

// The cloud drifts across the window's upper pane, inside the glass.
constexpr engine::Point kCloudFrom{584, 34}, kCloudTo{620, 30};
constexpr double kCloudScale = 0.3;
constexpr int kCloudMs = 2800;

}  // namespace

void RoomThings::build(int layer) {
  for (const Thing& thing : roomThings()) {
    if (thing.layer != layer) continue;
    auto spot = room_.hotSpot(thing.outline);
    spot->name = thing.name;
    // Keeping the address is sound because roomThings() hands out one static, constant vector.
    spots_.push_back({&thing, spot});
  }
}

void RoomThings::listen() {
  for (auto& [thing, spot] : spots_) {
    if (auto* s = spot.get()) {
      room_.onTapAt(*s, answerOf(thing->answer));
    }
  }
}

// The handlers capture `this`, so this object must outlive the spots they are attached to.
std::function<void(engine::Point)> RoomThings::answerOf(Answer answer) {
  switch (answer) {
    case Answer::puff:
      return [this](engine::Point at) {
        room_.sound("puff_fx");
        puff(at, kFluff);
      };
    case Answer::knock:
      return [this](engine::Point at) {
        room_.sound("knock_fx");
        puff(at, kSawdust);
      };
    case Answer::cloud:
      return [this](engine::Point) { passCloud(); };
    case Answer::lamp:
      return [this](engine::Point) { light_.tapLamp(); };
    case Answer::television:
      return [this](engine::Point) { props_.tapTelevision(); };
    case Answer::clock:
      return [this](engine::Point) { props_.tapClock(); };
    case Answer::pot:
      return [this](engine::Point) { props_.tapPot(1); };
    case Answer::pot2:
      return [this](engine::Point) { props_.tapPot(2); };
  }
  return {};
}

// Six little soft balls spring from the point and fade: fluff from cloth, dust from wood.
void RoomThings::puff(engine::Point at, engine::Color colour) {
  engine::Group* layer = room_.effects.get();
  if (!layer) return;
  for (int i = 0; i < 6; ++i) {
    // The balls start 60 degrees apart, each turned by up to 40 more: ball 2 leaves between 120
    // and 160 degrees.
    const double angle = i * M_PI / 3 + room_.random(0, 40) * M_PI / 180;
    auto ball = room_.display().newCircle(*layer, at.x, at.y, 5);
    ball->setFillColor(colour);
    ball->setStroke(kOutline, 1.5);
    ball->alpha = 0.9;
    ball->xScale = ball->yScale = 0.5;
    auto ref = engine::Ref<engine::Circle>(ball);
    // With delta the targets are offsets from the touch: 18 outwards and 6 up, so a ball sent
    // straight up rises 24 and one sent straight down sinks 12.
    room_.tween(*ball,
                TweenSpec()
                    .x(18 * std::cos(angle))
                    .y(18 * std::sin(angle) - 6)
                    .delta()
                    .time(450)
                    .easing(engine::Easing::outQuad),
                [ref] {
                  if (auto* b = ref.get()) b->removeSelf();
                });
    room_.engine.tweens.to(*ball, TweenSpec().scale(1.2).alpha(0).time(450));
  }
}

// A small cloud floats past outside, fading in and out inside the glass.
void RoomThings::passCloud() {
  if (cloudBusy_) return;
  engine::Group* layer = room_.effects.get();
  if (!layer) return;
  // Raised only once the layer is known to exist; any earlier, the return above would leave it up
  // and block later clouds.
  cloudBusy_ = true;
  room_.sound("nube_fx");
  auto cloud =
      room_.display().newImage(*layer, "assets/img/purrbox_nube.png", kCloudFrom.x, kCloudFrom.y);
  cloud->xScale = cloud->yScale = kCloudScale;
  cloud->alpha = 0;
  // Under the night sky it is a grey shape passing the moon.
  if (room_.light == Light::dark) cloud->tint = engine::Color::rgb(120, 130, 170);
  auto ref = engine::Ref<engine::Image>(cloud);
  room_.engine.tweens.to(*cloud, TweenSpec().alpha(1).time(500));
  // Starts at 2800 - 500 = 2300 ms, so the fade ends together with the drift that removes the
  // cloud.
  room_.engine.tweens.to(*cloud, TweenSpec().alpha(0).time(500).delay(kCloudMs - 500));
  room_.tween(*cloud, TweenSpec().x(kCloudTo.x).y(kCloudTo.y).time(kCloudMs), [this, ref] {
    if (auto* c = ref.get()) c->removeSelf();
    cloudBusy_ = false;
  });
}

}  // namespace tobbelkin::purrbox
