// A render-to-texture container: its own group is drawn into a texture of a fixed size,
// which is then drawn like an image. invalidate() asks the renderer to draw it again.
#pragma once

#include <memory>

#include "engine/core/group.h"

namespace engine {

class Snapshot : public DisplayObject {
 public:
  Snapshot(double width, double height);
  // The content, in the texture's frame: (0, 0) is the texture's centre.
  Group& group() { return *group_; }
  const Group& group() const { return *group_; }
  Size size() const override { return size_; }
  void invalidate() { touchRevision(); }
  // A new size, drawn again (an outlined text that grew with its new text).
  void resize(Size size) {
    size_ = size;
    touchRevision();
  }

 protected:
  void markRemoved() override;

 private:
  Size size_;
  std::shared_ptr<Group> group_;
};

}  // namespace engine
