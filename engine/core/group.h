// A group: an ordered list of children drawn back (index 0) to front. It owns them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/display_object.h"

namespace engine {

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(Kind::Group) {}
  ~Group() override;

  // Inserts at the front (or at `index`, 0 = back, clamped). An object that is already
  // in a group moves here; a removed object is refused (assert, then ignored).
  template <class T>
  Ref<T> insert(std::shared_ptr<T> child) {
    insertObject(children_.size(), child);
    return Ref<T>(child);
  }
  template <class T>
  Ref<T> insert(int index, std::shared_ptr<T> child) {
    insertObject(index < 0 ? 0 : size_t(index), child);
    return Ref<T>(child);
  }
  // Moves an existing child (or an object of another group) here.
  void insert(DisplayObject& child) { insertObject(children_.size(), child.shared_from_this()); }

  size_t numChildren() const { return children_.size(); }
  DisplayObject* child(size_t i) const {
    return i < children_.size() ? children_[i].get() : nullptr;
  }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  int indexOf(const DisplayObject& child) const;  // -1 when not a child
  // Removes every child, the front one first.
  void removeAll();

  Bounds localBounds() const override;  // union of the children's boxes, in this frame
  Bounds contentBounds() const override;
  bool containsLocal(Point p) const override;

  // A dialog's layer. A finger that goes down on something inside it belongs to it: its
  // moves, its lift and its tap reach only the objects inside (and the app-wide
  // listeners), never what lies beneath, and nothing at all once the layer is gone.
  bool holdsTouches = false;

 protected:
  void markRemoved() override;

 private:
  friend class DisplayObject;
  void insertObject(size_t index, std::shared_ptr<DisplayObject> child);
  std::shared_ptr<DisplayObject> detach(DisplayObject& child);
  std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace engine
