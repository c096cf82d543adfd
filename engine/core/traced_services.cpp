/*
 * Forwards calls to the inner audio or device and writes trace lines for plays, stops, opened
 * links and exits. play() also scales the volume, wraps the end notice so that it can be counted,
 * and remembers which sound a playback belongs to, for stop() to name.
 */
#include "engine/core/traced_services.h"

#include "engine/core/trace.h"

namespace engine {

PlaybackId TracedAudio::play(SoundId sound, PlayOptions options) {
  if (levelOf_) options.volume *= levelOf_(inner_.pathOf(sound));
  if (options.onComplete) {
    // Awaited until it runs or the inner audio lets go of it unrun.
    ++notices_->awaited;
    // Holds no object, only a deleter: it runs when the last copy of the callback is destroyed, so
    // the count falls once whether the notice ran or was dropped.
    std::shared_ptr<void> awaited(nullptr, [n = notices_](void*) { --n->awaited; });
    options.onComplete = [n = notices_, awaited, fn = std::move(options.onComplete)](bool completed) {
      (void)awaited;  // held for its release alone
      n->ran = true;
      fn(completed);
    };
  }
  PlaybackId id = inner_.play(sound, std::move(options));
  if (id) {
    trace_.write("sound", inner_.pathOf(sound));
    // Ended playbacks are swept before the new entry goes in, which keeps the map from growing
    // with each play.
    std::erase_if(playing_, [this](auto& entry) { return !inner_.isPlaying(entry.first); });
    playing_[id] = sound;
  }
  return id;
}

void TracedAudio::stop(PlaybackId playback) {
  auto it = playing_.find(playback);
  if (it != playing_.end() && inner_.isPlaying(playback))
    trace_.write("stop", inner_.pathOf(it->second));
  if (it != playing_.end()) playing_.erase(it);
  inner_.stop(playback);
}

void TracedAudio::stopAll() {
  bool any = false;
  for (auto& entry : playing_) any = any || inner_.isPlaying(entry.first);
  if (any) trace_.write("stop", "all");
  playing_.clear();
  inner_.stopAll();
}

bool TracedDevice::openURL(const std::string& url) {
  trace_.write("url", url);
  return inner_.openURL(url);
}

void TracedDevice::quitWithError() {
  trace_.write("exit", "error");
  inner_.quitWithError();
}

void TracedDevice::quit() {
  trace_.write("exit", "quit");
  inner_.quit();
}

}  // namespace engine
