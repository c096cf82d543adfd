// The room's light and the owl who lives by it: the light switch turns the room between
// day and night (a shade over everything that passes every touch through), the lamp
// turns on and off by day, and the owl sleeps while the room is lit and stays awake in
// the dark.
#pragma once

#include "engine/core/image.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"
#include "scenes/purrbox/room.h"

namespace tobbelkin::purrbox {

class Choir;

class RoomLight {
 public:
  RoomLight(Room& room, Choir& choir) : room_(room), choir_(choir) {}

  void buildLampLight();
  void buildSpots();  // the light switch's and the lamp's hot spots
  void buildOwl();
  void buildNightSky();  // into the room's effects, once they are made
  void listen();

  void tapSwitch();
  void tapLamp();
  void tapOwl();
  // Whatever it was doing, the owl flaps its wings three times (the scratch spot).
  void startle();

  engine::Sprite* owl() const { return owl_.get(); }
  engine::Image* lampLight() const { return lampLight_.get(); }
  engine::Rect* nightShade() const { return shade_.get(); }
  engine::Rect* switchSpot() const { return switch_.get(); }
  engine::Rect* lampSpot() const { return lamp_.get(); }

 private:
  void switchOff();
  void switchOn();
  void owlSettles(const engine::SpriteEvent& event);
  // The lamp's light, its dull shade and the night sky, as the room's light says.
  void showLight();

  Room& room_;
  Choir& choir_;
  engine::Ref<engine::Image> lampLight_, lampOff_, nightSky_;
  engine::Ref<engine::Rect> shade_, switch_, lamp_;
  engine::Ref<engine::Sprite> owl_;
};

}  // namespace tobbelkin::purrbox
