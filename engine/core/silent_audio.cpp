/*
 * Simulates playback by bookkeeping alone: loads fill a table of sounds, and plays add entries
 * with an end time on the clock. Stopping, releasing or running out all go through end, which
 * removes the entry and queues its onComplete. Callbacks run only from deliverNotices, so it must
 * be called regularly for playbacks to finish.
 */
#include "engine/core/silent_audio.h"

#include <algorithm>
#include <climits>

namespace engine {

SoundId SilentAudio::load(const std::string& path, const char* op) {
  called(op, path);
  // The attempt is reported through called even when the path is missing; the caller then gets an
  // empty id.
  if (std::find(missing_.begin(), missing_.end(), path) != missing_.end()) return {};
  sounds_.push_back({path, 1, true});
  // The size after the push is the new entry's index plus one, which leaves index 0 for "no
  // sound". Loading a path twice makes two entries.
  return {uint32_t(sounds_.size()), 1};
}

SoundId SilentAudio::loadSound(const std::string& path) {
  return load(path, "load");
}
SoundId SilentAudio::loadStream(const std::string& path) {
  return load(path, "stream");
}

std::string SilentAudio::pathOf(SoundId sound) const {
  if (sound.index == 0 || sound.index > sounds_.size()) return "";
  return sounds_[sound.index - 1].path;
}

PlaybackId SilentAudio::play(SoundId sound, PlayOptions options) {
  if (sound.index == 0 || sound.index > sounds_.size() || !sounds_[sound.index - 1].loaded)
    return {};
  const std::string& path = sounds_[sound.index - 1].path;
  called("play", path);
  lastVolumes_[path] = options.volume;
  auto it = durations_.find(path);
  int64_t duration = it != durations_.end() ? it->second : defaultDuration_;
  // loops counts the repeats after the first pass: 500 ms with loops 2 ends after 1500 ms. A
  // negative count is endless.
  int64_t end = options.loops < 0 ? INT64_MAX : now() + duration * (options.loops + 1);
  PlaybackId id{nextPlayback_++, 1};
  playbacks_.push_back({id, sound, end, -1, std::move(options)});
  return id;
}

void SilentAudio::end(size_t index, bool completed) {
  // Moved out before the erase, since the callback is still needed afterwards.
  Playback p = std::move(playbacks_[index]);
  playbacks_.erase(playbacks_.begin() + std::ptrdiff_t(index));
  if (p.options.onComplete) notices_.emplace_back(std::move(p.options.onComplete), completed);
}

void SilentAudio::stop(PlaybackId playback) {
  for (size_t i = 0; i < playbacks_.size(); ++i) {
    if (playbacks_[i].id != playback) continue;
    called("stop", pathOf(playbacks_[i].sound));
    end(i, false);
    return;
  }
}

void SilentAudio::stopAll() {
  called("stopAll", "");
  while (!playbacks_.empty()) end(playbacks_.size() - 1, false);
}

void SilentAudio::pause(PlaybackId playback) {
  for (auto& p : playbacks_) {
    // An already paused playback is skipped, or its remaining time would be worked out again from
    // an outdated end time.
    if (p.id != playback || p.pausedLeft >= 0) continue;
    called("pause", pathOf(p.sound));
    // Started at 1000 with 500 ms and paused at 1200, it has 300 left; resumed at 5000, it ends at
    // 5300. The endless mark is carried over as it is, since adding to it would overflow.
    p.pausedLeft = p.endTime == INT64_MAX ? INT64_MAX : std::max<int64_t>(0, p.endTime - now());
  }
}

void SilentAudio::pauseAll() {
  called("pauseAll", "");
  for (auto& p : playbacks_)
    if (p.pausedLeft < 0)
      p.pausedLeft = p.endTime == INT64_MAX ? INT64_MAX : std::max<int64_t>(0, p.endTime - now());
}

void SilentAudio::resume(PlaybackId playback) {
  for (auto& p : playbacks_) {
    if (p.id != playback || p.pausedLeft < 0) continue;
    called("resume", pathOf(p.sound));
    p.endTime = p.pausedLeft == INT64_MAX ? INT64_MAX : now() + p.pausedLeft;
    p.pausedLeft = -1;
  }
}

void SilentAudio::resumeAll() {
  called("resumeAll", "");
  for (auto& p : playbacks_) {
    if (p.pausedLeft < 0) continue;
    p.endTime = p.pausedLeft == INT64_MAX ? INT64_MAX : now() + p.pausedLeft;
    p.pausedLeft = -1;
  }
}

void SilentAudio::release(SoundId sound) {
  if (sound.index == 0 || sound.index > sounds_.size() || !sounds_[sound.index - 1].loaded) return;
  called("release", sounds_[sound.index - 1].path);
  // Runs backwards because end erases the entry at i.
  for (size_t i = playbacks_.size(); i-- > 0;)
    if (playbacks_[i].sound == sound) end(i, false);
  // The entry stays in the table, so the indexes of other ids still fit and pathOf still answers.
  sounds_[sound.index - 1].loaded = false;
}

bool SilentAudio::isPlaying(PlaybackId playback) const {
  return std::any_of(playbacks_.begin(), playbacks_.end(),
                     [&](auto& p) { return p.id == playback && p.pausedLeft < 0; });
}

void SilentAudio::deliverNotices() {
  // Backwards again for the erasing, so playbacks that end in the same call are reported latest
  // started first.
  for (size_t i = playbacks_.size(); i-- > 0;)
    if (playbacks_[i].pausedLeft < 0 && playbacks_[i].endTime <= now()) end(i, true);
  // The notices may play or stop sounds: run a list of their own.
  auto due = std::move(notices_);
  // A moved-from vector has no guaranteed content, so it is emptied for the notices the callbacks
  // add.
  notices_.clear();
  for (auto& [fn, completed] : due) fn(completed);
}

std::vector<std::string> SilentAudio::playingPaths() const {
  std::vector<std::string> out;
  for (auto& p : playbacks_)
    if (p.pausedLeft < 0) out.push_back(pathOf(p.sound));
  return out;
}

bool SilentAudio::isLoaded(const std::string& path) const {
  return std::any_of(sounds_.begin(), sounds_.end(),
                     [&](auto& s) { return s.loaded && s.path == path; });
}

int SilentAudio::loadedCount() const {
  // Counts loads, not distinct paths.
  return int(std::count_if(sounds_.begin(), sounds_.end(), [](auto& s) { return s.loaded; }));
}

float SilentAudio::lastVolume(const std::string& path) const {
  const auto it = lastVolumes_.find(path);
  return it == lastVolumes_.end() ? -1 : it->second;
}

}  // namespace engine
