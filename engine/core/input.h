// Touches, taps, keys and suspend/resume. The device layer (or a test, or a script) feeds
// raw events in content units; Input hit-tests them against the display tree.
//
// Dispatch: each touch event goes to the objects under the finger at that moment (no
// capture), front to back over the objects that listen; a handler returns true to
// consume the event, false to pass it on to the objects beneath and then to the app-wide
// listeners. A hidden object, or one at alpha 0 (itself or through a parent), gets
// nothing unless isHitTestable; alpha 0.01 does. A group is hit when one of its children
// is hit, and is asked after them.
//
// A tap is a touch lifted within kTapTolerance content units of where it went down, at
// any time later (children press long and slide a little). It is dispatched at the point
// where the finger went down.
//
// A finger that goes down on a group that holdsTouches (a dialog) keeps to it: what it
// does later never reaches objects outside that group, even once the group is gone.
//
// A hidden or transparent group hides its children from touches too, unless the group
// isHitTestable. The content of a snapshot is a picture and gets no touches (the snapshot
// itself may listen). Events of a finger that is not down (no began seen) are ignored.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/midi.h"
#include "engine/core/ref.h"

namespace engine {

class Clock;
class DisplayObject;
class Group;

class Input {
 public:
  static constexpr double kTapTolerance = 20;  // content units, about 4 mm on a phone

  using TouchListener = std::function<bool(const TouchEvent&)>;
  using TapListener = std::function<bool(const TapEvent&)>;
  using KeyListener = std::function<bool(const KeyEvent&)>;  // true: handled
  using SystemListener = std::function<void(SystemEvent)>;
  using CloseListener = std::function<bool()>;  // true: the app takes the request
  using MidiListener = std::function<bool(const MidiNote&)>;  // true: handled

  Input(const Clock& clock, Group& stage);
  ~Input();

  void touch(Phase phase, int id, double x, double y);
  // A finger put down and lifted at one point.
  void tap(double x, double y, int id = 0);
  // To the key listeners in the order they were added, until one handles it.
  bool key(const std::string& name, bool down);
  // Suspending first cancels every finger that is down (an app sent to the background
  // never hears its lifts).
  void suspend();
  void resume();
  // The window's close button (or the system) asks the app to end. True when a close
  // listener took the request (the app decides, e.g. behind a gate), and the platform then
  // leaves the app running; false: the platform ends it.
  bool requestClose();
  // Every finger that is down is cancelled where it last was (the window lost the focus,
  // the app is suspended).
  void cancelTouches();
  // A note from a MIDI keyboard, to the MIDI listeners in the order they were added, until
  // one handles it.
  bool midi(const MidiNote& note);
  // Off (the default): only the first finger down counts until it lifts.
  void setMultitouch(bool on);
  bool multitouch() const { return multitouch_; }

  // App-wide listeners, called after the objects beneath passed the event on.
  ListenerId addTouchListener(TouchListener fn);
  ListenerId addTapListener(TapListener fn);
  ListenerId addKeyListener(KeyListener fn);
  ListenerId addSystemListener(SystemListener fn);
  ListenerId addCloseListener(CloseListener fn);
  ListenerId addMidiListener(MidiListener fn);
  void removeListener(ListenerId id);

  // The listening objects under a content point, front to back (for tests and tools).
  std::vector<DisplayObject*> hitTest(double x, double y, bool taps = false);

 private:
  struct Finger {
    int id;
    double xStart, yStart;
    double x, y;  // where it last was
    bool held = false;       // went down on a group that holdsTouches
    Ref<Group> holder = {};  // that group (empty once it is gone)
  };
  struct Listener;

  using HitList = std::vector<std::shared_ptr<DisplayObject>>;
  void collectHits(double x, double y, bool taps, HitList& hits);
  void holdFinger(Finger& f);
  Finger* finger(int id);
  template <class Event>
  bool dispatchToObjects(Event& event, const Finger& f);
  void dispatchTouch(TouchEvent event, const Finger& f);
  void dispatchTap(TapEvent event, const Finger& f);
  template <class Call>
  bool callAppWide(int kind, Call call);

  const Clock& clock_;
  Group& stage_;
  bool multitouch_ = false;
  std::vector<Finger> fingers_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  uint32_t nextListenerId_ = 1;
  HitList hits_;  // reused between events (a nested event uses its own)
  int depth_ = 0;
};

}  // namespace engine
