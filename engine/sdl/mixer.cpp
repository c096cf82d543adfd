/*
 * Plays sounds through SDL_mixer and follows each playback by a numeric id. Loading puts a chunk
 * or a stream into one table, whose index play() takes; play() then tags a channel or the music
 * track with a fresh id. When SDL_mixer reports an end, a static hook finds the mixer through a
 * file-wide pointer, swaps the tag for 0 and queues the id until takeFinished() collects it. A
 * post-mix hook times the buffers on the audio thread. Until open() succeeds, loading and playing
 * return 0.
 */
#include "engine/sdl/mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/sdl/frame_stats.h"

namespace engine::sdl {
namespace {

// SDL_mixer calls its end hooks without user data, so the open mixer is found here.
Mixer* openMixer = nullptr;

// Maps 0..1 to SDL_mixer's 0..128, clamping first: 0.3 gives 38.4, so 38, and 1.7 gives 128.
int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Music playbacks are told apart from channel playbacks by the top bit.
constexpr uint64_t kMusicBit = uint64_t{1} << 63;

}  // namespace

Mixer::Mixer(LogLine log) : log_(std::move(log)) {}

Mixer::~Mixer() {
  if (!open_) return;
  // The hooks go first, so the halts below queue no ids; the halts come before the frees, so
  // nothing still reads a sound being freed.
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& s : sounds_) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  openMixer = nullptr;
}

bool Mixer::open(const MixerConfig& config) {
  assert(!openMixer && "only one Mixer may be open at a time");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudioDevice(config.frequency, AUDIO_S16SYS, 2, config.bufferFrames, nullptr, 0) !=
      0) {
    log_(std::string("no audio device: ") + Mix_GetError());
    // The destructor returns early while open_ is false, so the subsystem is given back here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  openMixer = this;
  bufferMs_ = 1000.0 * config.bufferFrames / config.frequency;
  // SDL_mixer keeps its device id to itself; it is the one device that plays now.
  for (SDL_AudioDeviceID id = 2; id < 64 && device_ == 0; ++id)
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
  // The tag array is sized by the count SDL_mixer really granted, and must exist before the hooks
  // are set, because channelDone() indexes it.
  channelCount_ = Mix_AllocateChannels(config.channels);
  channelPlayback_ = std::make_unique<std::atomic<uint64_t>[]>(static_cast<size_t>(channelCount_));
  // Must follow the device search above, which recognises the device by its PLAYING status.
  if (config.silent && device_) SDL_PauseAudioDevice(device_, 1);
  Mix_ChannelFinished(&Mixer::channelDone);
  Mix_HookMusicFinished(&Mixer::musicDone);
  Mix_SetPostMix(&Mixer::postMix, this);
  return true;
}

uint32_t Mixer::loadChunk(const std::string& fullPath) {
  if (!open_) return 0;
  Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
  if (!chunk) {
    log_("sound not loaded: " + fullPath + " (" + Mix_GetError() + ")");
    return 0;
  }
  sounds_.push_back(Sound{chunk, nullptr});
  // The table starts with the empty entry 0, so the first sound loaded gets id 1.
  return static_cast<uint32_t>(sounds_.size() - 1);
}

uint32_t Mixer::loadMusic(const std::string& fullPath) {
  if (!open_) return 0;
  Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
  if (!music) {
    log_("stream not loaded: " + fullPath + " (" + Mix_GetError() + ")");
    return 0;
  }
  sounds_.push_back(Sound{nullptr, music});
  return static_cast<uint32_t>(sounds_.size() - 1);
}

void Mixer::free(uint32_t sound) {
  if (sound == 0 || sound >= sounds_.size()) return;
  Sound& s = sounds_[sound];
  if (s.chunk) {
    // A chunk must not be freed while a channel still reads it.
    for (int c = 0; c < channelCount_; ++c)
      if (Mix_GetChunk(c) == s.chunk && Mix_Playing(c)) Mix_HaltChannel(c);
    Mix_FreeChunk(s.chunk);
  }
  if (s.music) Mix_FreeMusic(s.music);  // halts it first when it plays
  // The slot stays, emptied, and is not reused: other ids keep their index, and play() on this one
  // returns 0.
  s = Sound{};
}

// Goes through the music loader even for short sounds, and leaves the sound table untouched.
int Mixer::durationMs(const std::string& fullPath) {
  if (!open_) return -1;
  Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
  if (!music) return -1;
  double seconds = Mix_MusicDuration(music);
  Mix_FreeMusic(music);
  return seconds < 0 ? -1 : static_cast<int>(std::lround(seconds * 1000));
}

uint64_t Mixer::play(uint32_t sound, int loops, float volume) {
  if (!open_ || sound == 0 || sound >= sounds_.size()) return 0;
  const Sound& s = sounds_[sound];
  uint64_t id = nextPlayback_++;
  if (s.music) {
    // Must come before the new tag is stored, or musicDone() would report the old stream's end
    // under the new id.
    if (Mix_PlayingMusic()) Mix_HaltMusic();  // reports the previous stream as ended
    Mix_VolumeMusic(mixVolume(volume));
    lock();
    // Tagged before the start, so that even a stream ending at once finds its id.
    musicPlayback_ = id | kMusicBit;
    unlock();
    // Mix_PlayMusic counts total passes, Mix_PlayChannel extra ones: loops 2 becomes 3 here, 0
    // becomes 1, and -1 stays endless.
    if (Mix_PlayMusic(s.music, loops < 0 ? -1 : loops + 1) != 0) {
      log_(std::string("stream not played: ") + Mix_GetError());
      musicPlayback_ = 0;
      return 0;
    }
    return id | kMusicBit;
  }
  if (!s.chunk) return 0;
  // The channel is tagged under the audio lock, so a very short sound cannot end before
  // the tag is there.
  lock();
  int channel = Mix_PlayChannel(-1, s.chunk, loops);
  if (channel >= 0) {
    // A channel keeps its volume from one sound to the next, so it is set at each start.
    Mix_Volume(channel, mixVolume(volume));
    channelPlayback_[static_cast<size_t>(channel)] = id;
  }
  unlock();
  if (channel < 0) {
    log_("all sound channels busy");
    return 0;
  }
  return id;
}

// Gives -1 once the playback ended, since channelDone() cleared its tag; an old id thus cannot
// reach the channel's next sound. Callers refuse 0 beforehand, as it would match an idle channel.
int Mixer::channelOf(uint64_t playback) const {
  for (int c = 0; c < channelCount_; ++c)
    if (channelPlayback_[static_cast<size_t>(c)] == playback) return c;
  return -1;
}

void Mixer::halt(uint64_t playback) {
  if (!open_ || playback == 0) return;
  if (playback & kMusicBit) {
    // An id from an earlier stream must not stop the one playing now.
    if (playback == musicPlayback_) Mix_HaltMusic();
    return;
  }
  if (int c = channelOf(playback); c >= 0) Mix_HaltChannel(c);
}

void Mixer::pause(uint64_t playback) {
  if (!open_ || playback == 0) return;
  if (playback & kMusicBit) {
    if (playback == musicPlayback_) Mix_PauseMusic();
  } else if (int c = channelOf(playback); c >= 0) {
    Mix_Pause(c);
  }
}

void Mixer::resume(uint64_t playback) {
  if (!open_ || playback == 0) return;
  if (playback & kMusicBit) {
    if (playback == musicPlayback_) Mix_ResumeMusic();
  } else if (int c = channelOf(playback); c >= 0) {
    Mix_Resume(c);
  }
}

// A paused playback still counts as playing.
bool Mixer::isPlaying(uint64_t playback) const {
  if (!open_ || playback == 0) return false;
  if (playback & kMusicBit) return playback == musicPlayback_ && Mix_PlayingMusic();
  int c = channelOf(playback);
  return c >= 0 && Mix_Playing(c);
}

// SDL lets the same thread take this lock again, so SDL_mixer calls that lock for themselves may
// be made while holding it.
void Mixer::lock() const {
  if (device_) SDL_LockAudioDevice(device_);
}

void Mixer::unlock() const {
  if (device_) SDL_UnlockAudioDevice(device_);
}

void Mixer::finished(uint64_t playback) {
  // An end with no tag behind it arrives as 0 and is dropped.
  if (playback == 0) return;
  std::lock_guard<std::mutex> lock(finishedMutex_);
  finished_.push_back(playback);
}

// Runs on the audio thread, or on the loop inside Mix_HaltChannel; both hold the audio
// lock, so the channel's tag is stable here.
void Mixer::channelDone(int channel) {
  Mixer* m = openMixer;
  if (!m || channel < 0 || channel >= m->channelCount_) return;
  uint64_t id = m->channelPlayback_[static_cast<size_t>(channel)].exchange(0);
  m->finished(id);
}

void Mixer::musicDone() {
  Mixer* m = openMixer;
  if (!m) return;
  uint64_t id = m->musicPlayback_.exchange(0);
  m->finished(id);
}

std::vector<uint64_t> Mixer::takeFinished() {
  std::lock_guard<std::mutex> lock(finishedMutex_);
  std::vector<uint64_t> out;
  out.swap(finished_);
  return out;
}

void Mixer::setPostMix(void (*fn)(void*, Uint8*, int), void* arg) {
  // Function and argument change under one lock, so postMix() does not pair a new function with an
  // old argument.
  lock();
  userPostMix_ = fn;
  userPostMixArg_ = arg;
  unlock();
}

void Mixer::probeNextBuffer(double sinceSeconds) {
  // There is one slot: a second call before the next buffer replaces the first.
  probeSince_ = sinceSeconds;
}

Mixer::Pace Mixer::pace() const {
  return {buffers_.load(), bufferMs_, longestGap_.load()};
}

std::vector<double> Mixer::takeProbes() {
  std::lock_guard<std::mutex> lock(probesMutex_);
  std::vector<double> out;
  out.swap(probes_);
  return out;
}

// On the audio thread, holding the audio lock, after each buffer is mixed.
void Mixer::postMix(void* arg, Uint8* stream, int length) {
  auto* m = static_cast<Mixer*>(arg);
  double now = secondsNow(), last = m->lastBuffer_.exchange(now);
  // The first buffer has no predecessor, so no gap is taken. Later, buffers at 10.000 s and 10.012
  // s make a gap of 12 ms.
  if (m->buffers_++ > 0) m->longestGap_ = std::max(m->longestGap_.load(), (now - last) * 1000);
  // Taking the probe resets it to -1, so only one buffer answers it: started at 2.000 s and mixed
  // at 2.009 s, it reports 9 ms.
  double since = m->probeSince_.exchange(-1);
  if (since >= 0) {
    std::lock_guard<std::mutex> lock(m->probesMutex_);
    m->probes_.push_back((now - since) * 1000);
  }
  if (m->userPostMix_) m->userPostMix_(m->userPostMixArg_, stream, length);
}

}  // namespace engine::sdl
