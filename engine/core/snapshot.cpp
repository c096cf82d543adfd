/*
 * Builds a fixed-size container around its own group and empties that group on removal.
 */
#include "engine/core/snapshot.h"

namespace engine {

Snapshot::Snapshot(double width, double height)
    : DisplayObject(Kind::Snapshot), size_{width, height}, group_(std::make_shared<Group>()) {}

void Snapshot::markRemoved() {
  DisplayObject::markRemoved();
  group_->removeAll();
}

}  // namespace engine
