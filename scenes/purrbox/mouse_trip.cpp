/*
 * Plays the mouse's round trip as a chain of timed callbacks that share busy_ and cheese_. tapTrap
 * refuses a tap while busy_ is set, picks pace and sound from the light, and hands over to go,
 * which schedules goHome; the end of that last tween clears busy_. build has to run before listen,
 * which dereferences both sprites.
 */
#include "scenes/purrbox/mouse_trip.h"

#include "assets/sprites/animations.h"
#include "engine/core/engine.h"

namespace tobbelkin::purrbox {

void MouseTrip::build() {
  sprites::SpriteLibrary& lib = room_.ctx.sprite_library;
  trap_ = room_.items().insert(sprites::mouse_sprite_anim::crearTrampa(lib));
  trap_->x = kTrap.x;
  trap_->y = kTrap.y;
  trap_->xScale = trap_->yScale = kTrapScale;
  trap_->setSequence("normal");
  Room::fitToFrame(*trap_, false);
  mouse_ = room_.items().insert(sprites::mouse_sprite_anim::crearRaton(lib));
  mouse_->x = room_.rightEdge() + kMouseOffstage;
  mouse_->y = kMouseY;
  mouse_->xScale = -kMouseScale;  // it faces left, towards the trap
  mouse_->yScale = kMouseScale;
}

void MouseTrip::listen() {
  room_.onTap(*trap_, [this] { tapTrap(); });
  mouse_->addSpriteListener([this](const engine::SpriteEvent& event) {
    if (event.phase == engine::SpriteEvent::Phase::ended && event.sequence == "sniff")
      room_.play(*mouse_, "idle");
  });
}

void MouseTrip::tapTrap() {
  if (busy_) return;
  busy_ = true;
  if (room_.light == Light::dark) {
    room_.sound(cheese_ ? "raton_queso_noche" : "raton_no_queso_noche");
    go({"walk", kNightWalk, kNightReturn}, cheese_);
  } else {
    room_.sound(cheese_ ? "raton_queso_dia" : "raton_no_queso_dia");
    go({"run", kDayRun, kDayReturn}, false);  // by day the cheese is never taken
  }
}

void MouseTrip::go(const Pace& pace, bool takesCheese) {
  room_.play(*mouse_, pace.gait);
  room_.tween(*mouse_, TweenSpec().x(kTripTarget.x).y(kTripTarget.y).time(pace.travel),
              [this, takesCheese] {
                if (!takesCheese) {
                  room_.play(*mouse_, "sniff");
                  return;
                }
                room_.play(*mouse_, "jump2");
                trap_->play();  // it goes off
                cheese_ = false;
              });
  // The wait counts from the start of the trip, not from the arrival: at night the mouse arrives
  // at 2600 ms, turns at 4500 and is home at 7100. It has to stay longer than the travel time.
  room_.after(pace.returnAfter, [this, pace] { goHome(pace); });
}

void MouseTrip::goHome(const Pace& pace) {
  turnAround();
  room_.play(*mouse_, pace.gait);
  room_.tween(*mouse_, TweenSpec().x(room_.rightEdge() + kMouseOffstage).time(pace.travel), [this] {
    // A second flip undoes the first, so the next trip sets out facing the trap again.
    turnAround();
    busy_ = false;
  });
}

void MouseTrip::turnAround() {
  mouse_->xScale = -mouse_->xScale;
}

}  // namespace tobbelkin::purrbox
