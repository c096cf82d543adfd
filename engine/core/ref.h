// Handles that outlive a call: `Ref<T>` for display objects (weak, checked on every use)
// and ids {index, generation} for timers, tweens, listeners, sounds and playbacks.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

// A slot index plus the generation of the slot when the id was made. Zero is "none"; a
// slot bumps its generation when freed, so a stale id fails every lookup. Each kind of
// id is a type of its own (the tag names it): a timer's id handed where a tween's or a
// playback's is expected does not compile.
template <class Tag>
struct Id {
  uint32_t index = 0;
  uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  bool operator==(const Id&) const = default;
  uint64_t value() const { return (uint64_t{generation} << 32) | index; }
};

using TimerId = Id<struct TimerTag>;
using TweenId = Id<struct TweenTag>;
using ListenerId = Id<struct ListenerTag>;
using SoundId = Id<struct SoundTag>;
using PlaybackId = Id<struct PlaybackTag>;

// Weak handle to a display object: `get()` is nullptr once the object has been removed
// from the tree (removeSelf, or its group emptied) or freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const std::shared_ptr<U>& object) : object_(std::weak_ptr<T>(object)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const std::weak_ptr<U>& object) : object_(object) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : object_(other.weak()) {}

  T* get() const {
    T* object = object_.lock().get();  // single-threaded: the owner keeps it alive
    return object && !object->removed() ? object : nullptr;
  }
  std::shared_ptr<T> lock() const {
    auto object = object_.lock();
    return object && !object->removed() ? object : nullptr;
  }
  // Asserts that the object is still in use; a removed one that is not yet freed is
  // still handed out in a release build (it is detached, so touching it is harmless).
  T* operator->() const {
    T* object = object_.lock().get();
    assert(object && !object->removed() && "Ref used after its display object was removed");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::weak_ptr<T>& weak() const { return object_; }
  void reset() { object_.reset(); }

 private:
  std::weak_ptr<T> object_;
};

}  // namespace engine

template <class Tag>
struct std::hash<engine::Id<Tag>> {
  size_t operator()(const engine::Id<Tag>& id) const noexcept {
    return std::hash<uint64_t>{}(id.value());
  }
};
