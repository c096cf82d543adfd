/*
 * Gives building parts their tap listeners. The closed picture's opacity is the only record of
 * whether it is open: toggle flips it between 1 and 0.01, sets the partner picture, if there is
 * one, to match, and picks the sound by the object's name. A listener that returns true keeps the
 * tap; false lets it go on to what lies behind.
 */
#include "scenes/magic/town_taps.h"

#include <cstdio>
#include <string>

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/magic_sprites.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

constexpr const char* kAttic = "atico";
constexpr const char* kDoor = "puerta";

// The attic's open picture starts hidden (0.01): showing it lets out a butterfly, which
// flies off to one side, bobbing.
void releaseButterfly(Town& town, const engine::DisplayObject& attic) {
  const int c = town.coin();
  auto butterfly = town.buildings().insert(makeButterfly(town));
  butterfly->x = attic.x + 17 * c;
  butterfly->y = attic.y + 10;
  // With c = 1 it starts 17 right of the attic, mirrored, and flies left to x = -1400; with c = -1
  // all of this is reversed.
  butterfly->xScale = -0.2 * c;
  butterfly->yScale = 0.2;
  butterfly->setSequence("vuelo");
  butterfly->play();
  town.play("mariposa");
  engine::Ref<engine::Sprite> ref = butterfly;
  town.tween(*butterfly, TweenSpec()
                             .x(-1400.0 * c)
                             .time(10400)
                             .easing(engine::Easing::inOutSine)
                             .onComplete(removeWhenDone(ref)));
  // The bobbing is endless and never completes, so the removal hangs on the flight across.
  town.tween(
      *butterfly,
      TweenSpec().y(-40).time(1200).endless().easing(engine::Easing::continuousLoop).delta());
}

std::string opacityText(double alpha) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", alpha);
  return text;
}

bool toggle(Town& town, engine::DisplayObject& object, engine::DisplayObject* open) {
  if (town.paused()) return true;
  town.debug("tocando ventana " + opacityText(object.alpha));
  // For the attic, 1 means the open picture is showing: this branch hides it without a sound.
  if (object.alpha == 1) {
    object.alpha = 0.01;
    if (open) open->alpha = 1;
    if (object.name == kDoor) {
      town.playOneOf("door", 3);
    } else if (object.name != kAttic) {
      town.playOneOf("window", 5);
    }
  } else {
    object.alpha = 1;
    if (open) {
      open->alpha = 0;
      town.play("window_close");
    }
    if (object.name == kAttic) releaseButterfly(town, object);
  }
  return false;
}

}  // namespace

void addTapBlocker(Town& town, engine::DisplayObject& body) {
  body.addTapListener([&town](const engine::TapEvent&) {
    town.debug("bloqueando!");
    return true;
  });
}

void addToggle(Town& town, engine::DisplayObject& closed, engine::Ref<engine::DisplayObject> open) {
  engine::Ref<engine::DisplayObject> self = closed.ref();
  closed.minTouchSize = kMinTouch;
  closed.addTapListener([&town, self, open](const engine::TapEvent&) {
    // Null once the object is gone; the tap then passes on.
    engine::DisplayObject* object = self.get();
    return object ? toggle(town, *object, open.get()) : false;
  });
}

}  // namespace tobbelkin::magic
