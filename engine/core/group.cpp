/*
 * Keeps the ordered list of children and the parent pointers that mirror it. Insertion and
 * detaching change both together, so a child sits in at most one group. Bounds and hit tests are
 * answered by recursing through the children.
 */
#include "engine/core/group.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Children may outlive the group through other shared pointers, so their raw parent pointers are
// cleared.
Group::~Group() {
  for (auto& child : children_) child->parent_ = nullptr;
}

int Group::indexOf(const DisplayObject& child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &child) return int(i);
  return -1;
}

void Group::insertObject(size_t index, std::shared_ptr<DisplayObject> child) {
  if (!child) return;
  assert(!child->removed() && "a removed display object cannot be inserted again");
  if (child->removed()) return;
  // Walking up from this group catches cycles, before the child leaves its old parent, so a
  // refused insertion changes nothing.
  for (const DisplayObject* p = this; p; p = p->parent_) {
    assert(p != child.get() && "a group cannot be inserted into itself or its children");
    if (p == child.get()) return;
  }
  if (child->parent_) child->parent_->detach(*child);
  // Clamped after detaching, which may have shortened this very list: moving A to index 3 in A, B,
  // C gives B, C, A.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(index), child);
  child->parent_ = this;
}

std::shared_ptr<DisplayObject> Group::detach(DisplayObject& child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto kept = std::move(*it);
  children_.erase(it);
  kept->parent_ = nullptr;
  return kept;
}

void Group::removeAll() {
  while (!children_.empty()) children_.back()->removeSelf();
}

void Group::markRemoved() {
  DisplayObject::markRemoved();
  for (auto& child : children_) child->markRemoved();
}

Bounds Group::localBounds() const {
  Bounds out = Bounds::empty();
  for (auto& child : children_) out.add(child->localTransform().apply(child->localBounds()));
  if (out.isEmpty()) return {0, 0, 0, 0};
  return out;
}

Bounds Group::contentBounds() const {
  Bounds out = Bounds::empty();
  // Boxes are gathered in content units, since boxing the group's local box again after a rotation
  // would widen it.
  for (auto& child : children_) out.add(child->contentBounds());
  if (out.isEmpty()) {
    Point origin = localToContent({0, 0});
    return {origin.x, origin.y, origin.x, origin.y};
  }
  return out;
}

bool Group::containsLocal(Point p) const {
  for (auto& child : children_)
    if (child->hits(child->localTransform().inverse().apply(p))) return true;
  return false;
}

}  // namespace engine
