// The Kitty Room ("purrbox"): a cosy room with a choir of eight cats who sing the notes of
// one melody, touch by touch, and a room full of props that answer taps by day and by
// night.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "scenes/purrbox/choir.h"
#include "scenes/purrbox/light.h"
#include "scenes/purrbox/mouse_trip.h"
#include "scenes/purrbox/props.h"
#include "scenes/purrbox/room.h"
#include "scenes/purrbox/room_things.h"

namespace tobbelkin {

class Context;

// Registers the scene "purrbox" with the app's scene manager.
void registerPurrboxScene(Context& ctx);

namespace purrbox {

class PurrboxScene : public engine::Scene {
 public:
  explicit PurrboxScene(Context& ctx) : ctx_(ctx) {}

  void create() override;
  void willShow() override;
  void didShow() override;
  void willHide() override;

  // For tests and the benchmark.
  Room& room() { return *room_; }
  Choir& choir() { return *choir_; }
  RoomLight& light() { return *light_; }
  Props& props() { return *props_; }
  MouseTrip& mouseTrip() { return *mouse_; }
  RoomThings& things() { return *things_; }

 private:
  void buildRoom();
  void layer(int number);

  Context& ctx_;
  std::unique_ptr<Room> room_;
  std::unique_ptr<Choir> choir_;
  engine::ListenerId midiListener_;
  std::unique_ptr<RoomLight> light_;
  std::unique_ptr<Props> props_;
  std::unique_ptr<MouseTrip> mouse_;
  std::unique_ptr<RoomThings> things_;
};

}  // namespace purrbox
}  // namespace tobbelkin
