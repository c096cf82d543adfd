// The things the room's pictures draw besides the props (the rug, the sofa, the window,
// the cupboard and sideboard, the shelves, the basket, the curtains, the lamp's pole, the
// television's set, ...): each takes touches on its drawn outline and answers with a
// small something of its own (a puff of fluff, a knock on wood, a cloud passing the
// window) or with the answer of the prop it belongs to.
#pragma once

#include <functional>

#include "engine/core/image.h"
#include "scenes/purrbox/room.h"

namespace tobbelkin::purrbox {

class Props;
class RoomLight;

class RoomThings {
 public:
  RoomThings(Room& room, Props& props, RoomLight& light)
      : room_(room), props_(props), light_(light) {}

  // The hot spots of the things drawn in room picture `layer`, laid just in front of it.
  void build(int layer);
  void listen();  // when the room has appeared

  void puff(engine::Point at, engine::Color colour);
  void passCloud();

 private:
  std::function<void(engine::Point)> answerOf(Answer answer);

  Room& room_;
  Props& props_;
  RoomLight& light_;
  std::vector<std::pair<const Thing*, engine::Ref<engine::Rect>>> spots_;
  bool cloudBusy_ = false;
};

}  // namespace tobbelkin::purrbox
