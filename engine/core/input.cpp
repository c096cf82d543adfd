/*
 * Turns raw finger, key, MIDI and system events into handler calls. A touch updates the record of
 * its finger, then goes to the listening objects under the point, front to back, and reaches the
 * app-wide listeners only if none of them consumed it. A lift close enough to its start sends a
 * tap down the same path afterwards. Handlers may remove objects or listeners, or feed in new
 * events, while one is being delivered, so the dispatch code works on copies and shared pointers.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/clock.h"
#include "engine/core/group.h"
#include "engine/core/snapshot.h"

namespace engine {

namespace {

enum ListenerKind { kTouch, kTap, kKey, kSystem, kClose, kMidi };

// A point of the parent's frame in the object's own (its scale is not 0).
Point toLocal(const DisplayObject& o, Point p) {
  // Undoes the position, then the rotation, then the scale. For an object at (100, 50) turned 90
  // degrees at scale 2, the point (100, 70) gives dx 0, dy 20, and so (10, 0) locally.
  double dx = p.x - o.x, dy = p.y - o.y;
  if (o.rotation == 0) return {dx / o.xScale, dy / o.yScale};
  double rad = o.rotation * (3.14159265358979323846 / 180.0);
  double cs = std::cos(rad), sn = std::sin(rad);
  return {(cs * dx + sn * dy) / o.xScale, (-sn * dx + cs * dy) / o.yScale};
}

// Walks the tree front to back, collecting the listening objects under the point (given
// in the parent's frame). Returns whether the object was hit. Leaves that do not listen
// and have no listening ancestor are skipped without any arithmetic.
struct HitWalk {
  bool taps;
  std::vector<std::shared_ptr<DisplayObject>>& hits;

  bool listens(const DisplayObject& o) const {
    return taps ? o.hasTapListeners() : o.hasTouchListeners();
  }

  bool visit(DisplayObject& o, Point p, bool parentShown, bool ancestorListens) {
    bool shown = parentShown && o.isVisible && o.alpha > 0;
    if (!shown && !o.isHitTestable) return false;
    bool self = listens(o);
    bool isGroup = o.kind() == Kind::Group;
    // A silent leaf still matters under a listening ancestor, since hitting it is what makes the
    // group count as hit.
    if (!isGroup && !self && !ancestorListens) return false;
    if (o.xScale == 0 || o.yScale == 0) return false;
    Point local = toLocal(o, p);
    bool hit = false;
    if (isGroup) {
      auto& children = static_cast<Group&>(o).children();
      bool childShown = shown || o.isHitTestable;
      // Does not stop at the first hit: objects further back must be in the list too, in case the
      // front ones pass the event on.
      for (size_t i = children.size(); i-- > 0;)
        if (visit(*children[i], local, childShown, ancestorListens || self)) hit = true;
    } else {
      // The hot spot is tested with the point in the parent's frame, the shape with the local one.
      hit = o.hits(local) || o.inHotSpot(p);
    }
    // Added after the children's own entries, so a group is asked only once they have passed.
    if (hit && self) hits.push_back(o.shared_from_this());
    return hit;
  }
};

// The frontmost object under the point (given in the parent's frame) that listens, for
// touches or taps, itself or through a group; by the visibility rules of HitWalk. A
// sparkle or a label over a dialog does not hide the dialog.
DisplayObject* frontmostListening(DisplayObject& o, Point p, bool parentShown,
                                  bool ancestorListens) {
  bool shown = parentShown && o.isVisible && o.alpha > 0;
  if (!shown && !o.isHitTestable) return nullptr;
  if (o.xScale == 0 || o.yScale == 0) return nullptr;
  bool listens = ancestorListens || o.hasTapListeners() || o.hasTouchListeners();
  Point local = toLocal(o, p);
  // Returns the leaf even when only a group above it listens; holdingGroup then climbs from that
  // leaf.
  if (o.kind() != Kind::Group) return listens && (o.hits(local) || o.inHotSpot(p)) ? &o : nullptr;
  auto& children = static_cast<Group&>(o).children();
  for (size_t i = children.size(); i-- > 0;)
    if (auto* hit = frontmostListening(*children[i], local, shown || o.isHitTestable, listens))
      return hit;
  return nullptr;
}

// The nearest holding group at or above the object; null when there is none or the object is null.
Group* holdingGroup(DisplayObject* o) {
  for (; o; o = o->parent()) {
    if (o->kind() == Kind::Group && static_cast<Group*>(o)->holdsTouches)
      return static_cast<Group*>(o);
  }
  return nullptr;
}

// A group counts as inside itself; a null group contains nothing.
bool inside(const DisplayObject& o, const Group* group) {
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (p == group) return true;
  return false;
}

}  // namespace

const char* phaseName(Phase phase) {
  switch (phase) {
    case Phase::began:
      return "began";
    case Phase::moved:
      return "moved";
    case Phase::ended:
      return "ended";
    case Phase::cancelled:
      return "cancelled";
  }
  return "?";
}

// One record type serves every kind of listener. Only the callback that matches `kind` is set, and
// calling an empty std::function throws, so callers must filter by kind first.
struct Input::Listener {
  uint32_t id;
  ListenerKind kind;
  TouchListener touch;
  TapListener tap;
  KeyListener key;
  SystemListener system;
  CloseListener close = {};
  MidiListener midi = {};
};

Input::Input(const Clock& clock, Group& stage) : clock_(clock), stage_(stage) {}
Input::~Input() = default;

// Starts at the stage's children, so the stage's own position, scale and visibility play no part.
// The stage itself comes last, and only if something on it was hit.
void Input::collectHits(double x, double y, bool taps, HitList& hits) {
  hits.clear();
  HitWalk walk{taps, hits};
  // The stage is the content frame itself.
  auto& children = stage_.children();
  bool stageListens = walk.listens(stage_);
  bool any = false;
  for (size_t i = children.size(); i-- > 0;)
    if (walk.visit(*children[i], {x, y}, true, stageListens)) any = true;
  if (any && stageListens) hits.push_back(stage_.shared_from_this());
}

// The pointers do not own their objects: the shared hit list ends with this call.
std::vector<DisplayObject*> Input::hitTest(double x, double y, bool taps) {
  HitList hits;
  collectHits(x, y, taps, hits);
  std::vector<DisplayObject*> out;
  for (auto& h : hits) out.push_back(h.get());
  return out;
}

// The pointer goes into fingers_, so adding or erasing a finger invalidates it.
Input::Finger* Input::finger(int id) {
  for (auto& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void Input::touch(Phase phase, int id, double x, double y) {
  Finger* f = finger(id);
  if (phase == Phase::began) {
    // A finger refused here gets no record, so its later moves and lift are ignored as well.
    if (!f && !multitouch_ && !fingers_.empty()) return;  // only the first finger counts
    if (f) {
      f->xStart = x, f->yStart = y;
    } else {
      fingers_.push_back({id, x, y, x, y});
      f = &fingers_.back();
    }
  } else if (!f) {
    return;
  }
  f->x = x, f->y = y;
  if (phase == Phase::began) holdFinger(*f);
  // A copy, because the record may be erased below and handlers may change fingers_ during
  // dispatch.
  Finger down = *f;
  if (phase == Phase::ended || phase == Phase::cancelled)
    std::erase_if(fingers_, [id](const Finger& g) { return g.id == id; });
  // The finger is already off the list when its lift is dispatched, so a handler can put the same
  // id down again.
  dispatchTouch({phase, id, x, y, down.xStart, down.yStart, clock_.now(), nullptr}, down);
  // Down at (100, 100) and up at (112, 116) is a distance of 20, still a tap, sent to (100, 100).
  // The objects there are collected afresh, after the lift's handlers have run. A cancelled touch
  // makes no tap.
  if (phase == Phase::ended && lengthOf(x - down.xStart, y - down.yStart) <= kTapTolerance)
    dispatchTap({down.xStart, down.yStart, 1, nullptr}, down);
}

// Decided once, where the finger goes down: the dialog that lies frontmost there owns it.
void Input::holdFinger(Finger& f) {
  DisplayObject* front = nullptr;
  auto& children = stage_.children();
  for (size_t i = children.size(); i-- > 0 && !front;)
    front = frontmostListening(*children[i], {f.xStart, f.yStart}, true, false);
  Group* holder = holdingGroup(front);
  // Kept apart from the Ref, which turns empty when the group is removed: `held` stays true and
  // goes on shutting out the objects beneath.
  f.held = holder != nullptr;
  f.holder = holder ? Ref<Group>(std::static_pointer_cast<Group>(holder->shared_from_this()))
                    : Ref<Group>();
}

void Input::tap(double x, double y, int id) {
  touch(Phase::began, id, x, y);
  touch(Phase::ended, id, x, y);
}

template <class Call>
bool Input::callAppWide(int kind, Call call) {
  // Searches afresh by id after each call, since a handler may change the list. If listener 1
  // removes 2, the next id above 1 is 3. Listeners added meanwhile have ids from `limit` up and
  // wait for the next event.
  uint32_t last = 0, limit = nextListenerId_;
  for (;;) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) {
      return l->kind == kind && l->id > last && l->id < limit;
    });
    if (it == listeners_.end()) return false;
    last = (*it)->id;
    auto keep = *it;  // survives its own removal
    if (call(*keep)) return true;
  }
}

// To the listening objects under the point, front to back, until one consumes. A nested
// event (a handler feeding input) gets a hit list of its own.
template <class Event>
bool Input::dispatchToObjects(Event& event, const Finger& f) {
  constexpr bool taps = std::is_same_v<Event, TapEvent>;
  HitList local;
  // Only the outermost event uses hits_; a nested one would otherwise clear the list its caller is
  // still walking.
  HitList& hits = depth_ == 0 ? hits_ : local;
  ++depth_;
  collectHits(event.x, event.y, taps, hits);
  const Group* holder = f.held ? f.holder.get() : nullptr;
  bool consumed = false;
  for (size_t i = 0; i < hits.size() && !consumed; ++i) {
    // An earlier handler may have removed this object; the hit list only keeps its memory alive.
    if (hits[i]->removed()) continue;
    // With the holder gone every object is passed over, and the event goes on to the app-wide
    // listeners.
    if (f.held && !(holder && inside(*hits[i], holder))) continue;
    event.target = hits[i].get();
    if constexpr (taps)
      consumed = hits[i]->dispatchTap(event);
    else
      consumed = hits[i]->dispatchTouch(event);
  }
  // Releases the objects but keeps the capacity for the next event.
  hits.clear();
  --depth_;
  event.target = nullptr;
  return consumed;
}

void Input::dispatchTouch(TouchEvent event, const Finger& f) {
  if (!dispatchToObjects(event, f))
    callAppWide(kTouch, [&](Listener& l) { return l.touch(event); });
}

void Input::dispatchTap(TapEvent event, const Finger& f) {
  if (!dispatchToObjects(event, f)) callAppWide(kTap, [&](Listener& l) { return l.tap(event); });
}

bool Input::key(const std::string& name, bool down) {
  KeyEvent event{name, down};
  return callAppWide(kKey, [&](Listener& l) { return l.key(event); });
}

void Input::cancelTouches() {
  // Taken first: a handler may put a finger down again meanwhile.
  std::vector<Finger> down;
  down.swap(fingers_);
  // Each copy keeps its holder, so a cancel obeys the same dialog rule as a move. Going round
  // touch() also means no tap can follow.
  for (const Finger& f : down)
    dispatchTouch({Phase::cancelled, f.id, f.x, f.y, f.xStart, f.yStart, clock_.now(), nullptr}, f);
}

void Input::suspend() {
  cancelTouches();
  // The comma expression yields false, so no system listener can stop the others from hearing it.
  callAppWide(kSystem, [](Listener& l) { return l.system(SystemEvent::suspend), false; });
}

void Input::resume() {
  callAppWide(kSystem, [](Listener& l) { return l.system(SystemEvent::resume), false; });
}

// Fingers already down stay down; the flag is read only when a new one arrives.
void Input::setMultitouch(bool on) {
  multitouch_ = on;
}

// Ids grow with each listener of any kind, so list order is also id order, which callAppWide
// relies on. Generation 1 makes the returned id test true.
ListenerId Input::addTouchListener(TouchListener fn) {
  uint32_t id = nextListenerId_++;
  listeners_.push_back(std::make_shared<Listener>(Listener{id, kTouch, std::move(fn), {}, {}, {}}));
  return {id, 1};
}

ListenerId Input::addTapListener(TapListener fn) {
  uint32_t id = nextListenerId_++;
  listeners_.push_back(std::make_shared<Listener>(Listener{id, kTap, {}, std::move(fn), {}, {}}));
  return {id, 1};
}

ListenerId Input::addKeyListener(KeyListener fn) {
  uint32_t id = nextListenerId_++;
  listeners_.push_back(std::make_shared<Listener>(Listener{id, kKey, {}, {}, std::move(fn), {}}));
  return {id, 1};
}

ListenerId Input::addSystemListener(SystemListener fn) {
  uint32_t id = nextListenerId_++;
  listeners_.push_back(
      std::make_shared<Listener>(Listener{id, kSystem, {}, {}, {}, std::move(fn)}));
  return {id, 1};
}

ListenerId Input::addMidiListener(MidiListener fn) {
  uint32_t id = nextListenerId_++;
  listeners_.push_back(
      std::make_shared<Listener>(Listener{id, kMidi, {}, {}, {}, {}, {}, std::move(fn)}));
  return {id, 1};
}

bool Input::midi(const MidiNote& note) {
  return callAppWide(kMidi, [&](Listener& l) { return l.midi(note); });
}

ListenerId Input::addCloseListener(CloseListener fn) {
  uint32_t id = nextListenerId_++;
  listeners_.push_back(
      std::make_shared<Listener>(Listener{id, kClose, {}, {}, {}, {}, std::move(fn)}));
  return {id, 1};
}

bool Input::requestClose() {
  return callAppWide(kClose, [](Listener& l) { return l.close(); });
}

// Compares the index alone. An empty id removes nothing, as ids start at 1.
void Input::removeListener(ListenerId id) {
  std::erase_if(listeners_, [&](auto& l) { return l->id == id.index; });
}

}  // namespace engine
