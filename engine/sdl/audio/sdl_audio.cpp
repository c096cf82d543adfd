#include "engine/sdl/audio/sdl_audio.h"

#include <utility>

namespace engine::sdl {

SdlAudio::SdlAudio(std::string resourceDir, Mixer::LogLine log, MixerConfig config,
                   bool openLater)
    : resourceDir_(std::move(resourceDir)),
      config_(config),
      mixer_(log),
      bed_(std::move(log), config.bedBufferFrames, config.silent),
      deferred_(openLater) {
  if (!deferred_) openDevice(false);
}

// The device, and the sounds loaded meanwhile; then the bed that waited, on its own output
// or, where there is none, through the mixer.
void SdlAudio::openDeferred() {
  if (!deferred_) return;
  deferred_ = false;
  openDevice(false);
  if (!pendingBed_) return;
  const PendingBed bed = *std::exchange(pendingBed_, std::nullopt);
  Playback* p = playback(bedPlayback_);
  if (!p) return;
  if (mixer_.isOpen() && bed_.play(bed.path, bed.loops, bed.volume) == BedPlayer::Start::played) {
    if (bed.paused) bed_.pause();
    return;
  }
  const Sound* s = sound(p->sound);
  const uint64_t m = s ? mixer_.play(s->mixerSound, bed.loops, bed.volume) : 0;
  if (m == 0) {
    p->stopped = true;
    bedEnded_.push_back(std::exchange(bedPlayback_, {}));
    return;
  }
  p->bed = false;
  p->mixerPlayback = m;
  bedPlayback_ = {};
  if (bed.paused) mixer_.pause(m);
}

void SdlAudio::openDevice(bool quiet) {
  if (!mixer_.open(config_, quiet)) return;
  for (Sound& s : sounds_)
    if (!s.path.empty() && s.mixerSound == 0) s.mixerSound = loadIntoMixer(s.path, s.stream);
}

void SdlAudio::poll(double nowSeconds) {
  bed_.poll();
  if (resting_ || deferred_) return;
  if (mixer_.isOpen()) {
    restWhenQuiet(nowSeconds);
    return;
  }
  if (nowSeconds < nextTry_) return;
  nextTry_ = nowSeconds + kRetrySeconds;
  openDevice(true);
}

// An open stream that plays silence still costs its audio thread and the sound server a
// buffer every few milliseconds: after a quiet spell the device is let go. Opening it
// again takes a few milliseconds, within a touch's time to sound.
void SdlAudio::restWhenQuiet(double nowSeconds) {
  if (config_.silent || config_.restAfterSeconds <= 0 || !mixer_.quiet()) {
    quietSince_ = -1;
    return;
  }
  if (quietSince_ < 0) quietSince_ = nowSeconds;
  if (nowSeconds - quietSince_ < config_.restAfterSeconds) return;
  mixer_.closeDevice();
  resting_ = true;
  quietSince_ = -1;
}

void SdlAudio::wake() {
  if (!resting_) return;
  resting_ = false;
  openDevice(false);  // gone meanwhile: said once, and poll() tries again
}

void SdlAudio::deviceRemoved(SDL_AudioDeviceID device) {
  if (!mixer_.isOpen() || device != mixer_.device()) return;
  mixer_.closeDevice();
  nextTry_ = 0;  // and again at the next poll if no other output is there now
  openDevice(false);
}

std::string SdlAudio::fullPath(const std::string& path) const {
  return !path.empty() && path[0] == '/' ? path : resourceDir_ + "/" + path;
}

uint32_t SdlAudio::loadIntoMixer(const std::string& path, bool stream) {
  const std::string full = fullPath(path);
  return stream ? mixer_.loadMusic(full) : mixer_.loadChunk(full);
}

SoundId SdlAudio::load(const std::string& path, bool stream) {
  if (path.empty()) return {};
  // Without a device the sound is kept by its path, for when one opens.
  uint32_t m = 0;
  if (mixer_.isOpen() && (m = loadIntoMixer(path, stream)) == 0) return {};
  for (size_t i = 0; i < sounds_.size(); ++i) {
    if (sounds_[i].path.empty()) {
      sounds_[i].path = path;
      sounds_[i].stream = stream;
      sounds_[i].mixerSound = m;
      return {uint32_t(i + 1), sounds_[i].generation};
    }
  }
  sounds_.push_back(Sound{path, stream, m, 1});
  return {uint32_t(sounds_.size()), 1};
}

SdlAudio::Sound* SdlAudio::sound(SoundId id) {
  if (!id || id.index == 0 || id.index > sounds_.size()) return nullptr;
  Sound& s = sounds_[id.index - 1];
  return s.generation == id.generation && !s.path.empty() ? &s : nullptr;
}

SdlAudio::Playback* SdlAudio::playback(PlaybackId id) {
  if (!id || id.index == 0 || id.index > playbacks_.size()) return nullptr;
  Playback& p = playbacks_[id.index - 1];
  return p.generation == id.generation && p.mixerPlayback ? &p : nullptr;
}

const SdlAudio::Playback* SdlAudio::playback(PlaybackId id) const {
  return const_cast<SdlAudio*>(this)->playback(id);
}

SdlAudio::Playback& SdlAudio::freeSlot() {
  size_t slot = 0;
  while (slot < playbacks_.size() && playbacks_[slot].mixerPlayback) ++slot;
  if (slot == playbacks_.size()) playbacks_.push_back({});
  return playbacks_[slot];
}

PlaybackId SdlAudio::play(SoundId id, PlayOptions options) {
  Sound* s = sound(id);
  if (!s) return {};
  if (s->stream && options.bed) {
    if (PlaybackId bed = playBed(id, *s, options)) return bed;
    if (bedUnreadable_) return {};
  }
  openDeferred();  // a sound at once
  wake();
  uint64_t m = mixer_.play(s->mixerSound, options.loops, options.volume);
  if (m == 0) return {};
  ++playsStarted_;
  Playback& p = freeSlot();
  p.mixerPlayback = m;
  p.sound = id;
  p.stopped = false;
  p.bed = false;
  p.onComplete = std::move(options.onComplete);
  return {uint32_t(&p - playbacks_.data() + 1), p.generation};
}

// The bed's output opens beside an open touch output, so that the touch output can always
// open again after its rest: where the driver gives one output only, the bed cannot open
// and plays through the mixer as any stream. The bed does not count as a touch's sound.
// Unlike the mixer's one stream it may play while a mixer stream plays too.
PlaybackId SdlAudio::playBed(SoundId id, const Sound& s, PlayOptions& options) {
  bedUnreadable_ = false;
  if (Playback* old = playback(bedPlayback_)) stopSlot(*old);
  if (deferred_) {
    pendingBed_ = PendingBed{fullPath(s.path), options.loops, options.volume, false};
  } else {
    wake();
    if (!mixer_.isOpen()) return {};
    const BedPlayer::Start start = bed_.play(fullPath(s.path), options.loops, options.volume);
    bedUnreadable_ = start == BedPlayer::Start::unreadable;
    if (start != BedPlayer::Start::played) return {};
  }
  Playback& p = freeSlot();
  p.mixerPlayback = ~uint64_t{0};  // the slot is taken; the mixer knows nothing of it
  p.sound = id;
  p.stopped = false;
  p.bed = true;
  p.onComplete = std::move(options.onComplete);
  bedPlayback_ = {uint32_t(&p - playbacks_.data() + 1), p.generation};
  return bedPlayback_;
}

void SdlAudio::stopSlot(Playback& p) {
  p.stopped = true;
  if (!p.bed) {
    mixer_.halt(p.mixerPlayback);  // its end is queued, and reported as not completed
    return;
  }
  bed_.stop();
  pendingBed_.reset();
  // Reported as not completed with the loop's next notices.
  bedEnded_.push_back({uint32_t(&p - playbacks_.data() + 1), p.generation});
  bedPlayback_ = {};
}

void SdlAudio::stop(PlaybackId id) {
  if (Playback* p = playback(id)) stopSlot(*p);
}

void SdlAudio::stopAll() {
  for (Playback& p : playbacks_)
    if (p.mixerPlayback) stopSlot(p);
}

void SdlAudio::pauseBed(bool paused) {
  if (pendingBed_)
    pendingBed_->paused = paused;
  else if (paused)
    bed_.pause();
  else
    bed_.resume();
}

void SdlAudio::pause(PlaybackId id) {
  Playback* p = playback(id);
  if (p && p->bed)
    pauseBed(true);
  else if (p)
    mixer_.pause(p->mixerPlayback);
}

void SdlAudio::pauseAll() {
  for (Playback& p : playbacks_)
    if (p.bed && p.mixerPlayback)
      pauseBed(true);
    else if (p.mixerPlayback)
      mixer_.pause(p.mixerPlayback);
}

void SdlAudio::resume(PlaybackId id) {
  Playback* p = playback(id);
  if (!p) return;
  if (p->bed) {
    pauseBed(false);
    return;
  }
  wake();  // a sound paused through the rest sounds again
  mixer_.resume(p->mixerPlayback);
}

void SdlAudio::resumeAll() {
  wake();
  for (Playback& p : playbacks_)
    if (p.bed && p.mixerPlayback)
      pauseBed(false);
    else if (p.mixerPlayback)
      mixer_.resume(p.mixerPlayback);
}

void SdlAudio::release(SoundId id) {
  Sound* s = sound(id);
  if (!s) return;
  for (Playback& p : playbacks_)
    if (p.mixerPlayback && p.sound == id) stopSlot(p);
  mixer_.free(s->mixerSound);
  s->mixerSound = 0;
  s->path.clear();
  ++s->generation;
}

bool SdlAudio::isPlaying(PlaybackId id) const {
  const Playback* p = playback(id);
  if (p && p->bed) return pendingBed_ || bed_.playing();
  return p && mixer_.isPlaying(p->mixerPlayback);
}

std::string SdlAudio::pathOf(SoundId id) const {
  const Sound* s = const_cast<SdlAudio*>(this)->sound(id);
  return s ? s->path : std::string();
}

void SdlAudio::deliverNotices() {
  // Collect first: a notice may play or stop sounds, which changes the slots.
  std::vector<std::pair<std::function<void(bool)>, bool>> notices;
  if (bed_.takeRanOut()) bedEnded_.push_back(std::exchange(bedPlayback_, {}));
  for (PlaybackId ended : std::exchange(bedEnded_, {})) {
    Playback* p = playback(ended);
    if (!p) continue;
    if (p->onComplete) notices.emplace_back(std::move(p->onComplete), !p->stopped);
    p->mixerPlayback = 0;
    p->onComplete = nullptr;
    ++p->generation;
  }
  for (uint64_t ended : mixer_.takeFinished()) {
    for (Playback& p : playbacks_) {
      if (p.mixerPlayback != ended) continue;
      if (p.onComplete) notices.emplace_back(std::move(p.onComplete), !p.stopped);
      p.mixerPlayback = 0;
      p.onComplete = nullptr;
      ++p.generation;
      break;
    }
  }
  for (auto& [fn, completed] : notices) fn(completed);
}

}  // namespace engine::sdl
