// The base of every node of the display tree: transform, visibility, tint, tag and name,
// touch and tap listeners, removal. A parent group owns its children; everything else
// holds a Ref and checks it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Group;

enum class Kind { Group, Image, Rect, RoundedRect, Circle, Line, Polygon, Text, Sprite, Snapshot };
const char* kindName(Kind kind);  // "group", "image", "rect", ...

// A mask picture over an object: white shows, black hides. Position and scale are
// relative to the object's anchor point.
struct Mask {
  std::string image{};
  double x = 0, y = 0, xScale = 1, yScale = 1;
  bool operator==(const Mask&) const = default;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 private:
  // First, beside the transform: hit tests and tweens read these for thousands of
  // objects a frame.
  Kind kind_;
  bool removed_ = false;
  uint32_t touchListeners_ = 0, tapListeners_ = 0;

 public:
  using TouchListener = std::function<bool(const TouchEvent&)>;  // true: consumed
  using TapListener = std::function<bool(const TapEvent&)>;      // true: consumed

  explicit DisplayObject(Kind kind);
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // Transform, read and written directly (tweens write them too). (x, y) is where the
  // anchor point sits in the parent; rotation is in degrees, clockwise; a negative scale
  // mirrors.
  double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0, alpha = 1;
  // The anchor as a fraction of the object's size (0.5, 0.5 = centre). Groups and lines
  // ignore it: their origin is their (x, y).
  double anchorX = 0.5, anchorY = 0.5;
  bool isVisible = true;
  bool isHitTestable = false;  // receive touches even when alpha is 0 or hidden
  // The hot spot: at least this many of the parent's units wide and high, centred on the
  // picture, however small the picture is drawn (0: the picture's own box).
  double minTouchSize = 0;
  std::string tag, name;
  Color tint{1, 1, 1, 1};  // images, sprites, texts: multiplies the picture
  std::optional<Mask> mask;

  Kind kind() const { return kind_; }
  uint64_t id() const { return id_; }  // unique per object within the process
  Group* parent() const { return parent_; }
  bool removed() const { return removed_; }

  // Detaches the object from its parent and ends its tweens and listeners (and those of
  // its children); the memory goes once the last running handler lets go of it, so a
  // handler may remove its own object. A removed object never comes back.
  void removeSelf();
  void toFront();
  void toBack();

  // Unscaled local width and height.
  virtual Size size() const { return {}; }
  double width() const { return size().width; }
  double height() const { return size().height; }
  // The local box in the object's own frame (origin at the anchor point).
  virtual Bounds localBounds() const;
  // Axis-aligned bounds in content units after every transform up to the root.
  virtual Bounds contentBounds() const;
  Affine localTransform() const;    // local frame -> parent frame
  Affine contentTransform() const;  // local frame -> content (the root's frame)
  Point contentToLocal(Point p) const;
  Point localToContent(Point p) const;
  // Whether a point given in the local frame lies on the object (its local box; groups
  // answer through their children).
  virtual bool containsLocal(Point p) const;
  // Whether a point given in the parent's frame lies in the widened hot spot.
  bool inHotSpot(Point parentPoint) const;
  // Where on itself the object takes touches and taps, as a test of a local point; none:
  // all of it. A picture much larger than what it shows (a cat in its frame, a round
  // thing in its square) so passes the rest on to what lies beneath.
  std::function<bool(Point)> hitArea;
  bool hits(Point local) const { return containsLocal(local) && (!hitArea || hitArea(local)); }

  ListenerId addTouchListener(TouchListener listener);
  ListenerId addTapListener(TapListener listener);
  void removeListener(ListenerId id);
  bool hasTouchListeners() const { return touchListeners_ > 0; }
  bool hasTapListeners() const { return tapListeners_ > 0; }
  // Calls the touch (tap) listeners in the order they were added until one consumes.
  bool dispatchTouch(const TouchEvent& event);
  bool dispatchTap(const TapEvent& event);

  // Bumped when the geometry, fill, stroke or text changes: the renderer caches the
  // rasterized picture until it moves on.
  uint64_t revision() const { return revision_; }

  template <class T = DisplayObject>
  Ref<T> ref() {
    return Ref<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(shared_from_this())));
  }

 protected:
  void touchRevision() { ++revision_; }
  // Called on removal, before the listeners are dropped (groups pass it on).
  virtual void markRemoved();

 private:
  template <class Event>
  bool dispatch(const Event& event);
  friend class Group;
  struct Listener {
    uint32_t id;
    bool tap;
    std::shared_ptr<TouchListener> touch;  // shared so that a running handler survives
    std::shared_ptr<TapListener> tapFn;    // its own removal
  };

  uint64_t id_;
  Group* parent_ = nullptr;
  uint64_t revision_ = 1;
  uint32_t nextListenerId_ = 1;
  std::vector<Listener> listeners_;
};

}  // namespace engine
