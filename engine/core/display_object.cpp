/*
 * Holds what all display objects share: removal, order among siblings, changes between coordinate
 * frames, and touch and tap listeners. Positions are worked out from the object's own fields and
 * its chain of parents at each call, so a changed field counts at once. Removal takes the object
 * out of its parent and drops its listeners, which also ends a dispatch that is under way.
 */
#include "engine/core/display_object.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <type_traits>

#include "engine/core/group.h"

namespace engine {

namespace {
// Ids are only labels (nothing orders or looks up by them), so one process-wide counter
// keeps engines independent.
std::atomic<uint64_t> nextObjectId{1};
}  // namespace

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Group:
      return "group";
    case Kind::Image:
      return "image";
    case Kind::Rect:
      return "rect";
    case Kind::RoundedRect:
      return "roundedRect";
    case Kind::Circle:
      return "circle";
    case Kind::Line:
      return "line";
    case Kind::Polygon:
      return "polygon";
    case Kind::Text:
      return "text";
    case Kind::Sprite:
      return "sprite";
    case Kind::Snapshot:
      return "snapshot";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new kind lacks its name.
  return "?";
}

DisplayObject::DisplayObject(Kind kind) : kind_(kind), id_(nextObjectId++) {
  // Groups and lines are placed by their own origin, not by a point within their size: a group's
  // children and a line's points are given relative to it.
  if (kind == Kind::Group || kind == Kind::Line) anchorX = anchorY = 0;
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
  if (removed_) return;
  // Keep the object alive to the end of this call even when the parent held the last
  // reference; a running handler keeps its own reference.
  auto keep = weak_from_this().lock();
  if (parent_) parent_->detach(*this);
  markRemoved();
}

// The listeners go too, so whatever their functions captured is released here and not when the
// last reference to the object goes. Both counts must return to zero with the list.
void DisplayObject::markRemoved() {
  removed_ = true;
  listeners_.clear();
  touchListeners_ = tapListeners_ = 0;
}

void DisplayObject::toFront() {
  if (!parent_) return;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
  // Later in the list is further to the front. Rotating keeps the order of the others: moving b in
  // a, b, c gives a, c, b.
  if (it != list.end()) std::rotate(it, it + 1, list.end());
}

void DisplayObject::toBack() {
  if (!parent_) return;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
  // The mirror of toFront: moving b in a, b, c gives b, a, c.
  if (it != list.end()) std::rotate(list.begin(), it, it + 1);
}

Bounds DisplayObject::localBounds() const {
  Size s = size();
  // The anchor is the share of the size that lies before the origin: 100 by 40 with both anchors
  // at 0.5 runs from (-50, -20) to (50, 20).
  double x0 = -anchorX * s.width, y0 = -anchorY * s.height;
  return {x0, y0, x0 + s.width, y0 + s.height};
}

Affine DisplayObject::localTransform() const {
  return Affine::make(x, y, rotation, xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  // Each parent is multiplied on the left, so a point passes through the object's own transform
  // first and the outermost parent's last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Bounds DisplayObject::contentBounds() const {
  return contentTransform().apply(localBounds());
}

Point DisplayObject::contentToLocal(Point p) const {
  return contentTransform().inverse().apply(p);
}

Point DisplayObject::localToContent(Point p) const {
  return contentTransform().apply(p);
}

bool DisplayObject::containsLocal(Point p) const {
  return localBounds().contains(p);
}

// Tests a point in the parent's frame against a box around the object's centre that is at least
// minTouchSize each way. With a minimum of 48, a width of 20 at scale 1 reaches 24 to each side,
// and a width of 100 at scale 0.5 reaches 25. The box does not turn with the object, and a minimum
// of zero or less switches it off.
bool DisplayObject::inHotSpot(Point parentPoint) const {
  if (minTouchSize <= 0) return false;
  const Bounds b = localBounds();
  const Point centre = localTransform().apply(Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
  const double halfWidth = std::max(minTouchSize, (b.xMax - b.xMin) * std::abs(xScale)) / 2;
  const double halfHeight = std::max(minTouchSize, (b.yMax - b.yMin) * std::abs(yScale)) / 2;
  return std::abs(parentPoint.x - centre.x) <= halfWidth &&
         std::abs(parentPoint.y - centre.y) <= halfHeight;
}

ListenerId DisplayObject::addTouchListener(TouchListener listener) {
  // Touch and tap listeners share one list and one run of growing ids. Appending keeps the list
  // sorted by age, which dispatch relies on.
  uint32_t id = nextListenerId_++;
  listeners_.push_back({id, false, std::make_shared<TouchListener>(std::move(listener)), nullptr});
  ++touchListeners_;
  return {id, 1};
}

ListenerId DisplayObject::addTapListener(TapListener listener) {
  uint32_t id = nextListenerId_++;
  listeners_.push_back({id, true, nullptr, std::make_shared<TapListener>(std::move(listener))});
  ++tapListeners_;
  return {id, 1};
}

void DisplayObject::removeListener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [&](const Listener& l) { return l.id == id.index; });
  if (it == listeners_.end()) return;
  // The count is lowered before the erase, since `it` is no longer valid after it.
  --(it->tap ? tapListeners_ : touchListeners_);
  listeners_.erase(it);
}

// Listeners may add or remove listeners (or remove the object) while they run: each step
// looks up the next listener older than the event, by id, and holds it while it runs.
template <class Event>
bool DisplayObject::dispatch(const Event& event) {
  constexpr bool tap = std::is_same_v<Event, TapEvent>;
  // The limit shuts out listeners added during this event. With ids 1, 2, 3 and a limit of 4, if 1
  // removes 2 and adds 4, the next to run is 3 and then the loop ends. An id of 0 would never be
  // found.
  uint32_t last = 0, limit = nextListenerId_;
  while (!removed_) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](auto& l) { return l.tap == tap && l.id > last && l.id < limit; });
    if (it == listeners_.end()) break;
    last = it->id;
    if constexpr (tap) {
      // A copy of the shared pointer, not of the function: the list may change or be cleared
      // during the call, which would otherwise destroy the function while it runs.
      auto fn = it->tapFn;
      // True means the event is handled, so younger listeners do not get it.
      if ((*fn)(event)) return true;
    } else {
      auto fn = it->touch;
      if ((*fn)(event)) return true;
    }
  }
  return false;
}

bool DisplayObject::dispatchTouch(const TouchEvent& event) {
  return dispatch(event);
}
bool DisplayObject::dispatchTap(const TapEvent& event) {
  return dispatch(event);
}

}  // namespace engine
