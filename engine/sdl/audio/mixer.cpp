#include "engine/sdl/audio/mixer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/formats/mp3_check.h"

#include "engine/sdl/stats/frame_stats.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <sched.h>
#endif

namespace engine::sdl {
namespace {

// SDL_mixer calls its end hooks without user data, so the open mixer is found here.
Mixer* openMixer = nullptr;

// Only MP3s carry what tells whether they are whole.
bool isMp3(const std::string& path) {
  return path.ends_with(".mp3");
}

// A sound file whole (a few hundred KB at most); empty when it cannot be read.
std::string readSoundFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The audio thread moves itself to the real-time class, so that no busy thread of this
// process or another, at any nice level, keeps it from its next buffer: on a crowded core
// SDL's nice -20 still let buffers come late. It takes the lowest real-time priority but
// one: above every ordinary thread, below a sound server's own (the server is never kept
// waiting by us). Not passed on to children. Without the right to (most desktop users)
// it fails quietly and SDL's nice level stays. Linux only: elsewhere the system runs the
// audio thread real-time itself.
#if defined(__linux__) && !defined(__ANDROID__)
int realTimePriority() {
  return sched_get_priority_min(SCHED_FIFO) + 1;
}

bool raiseToRealTime() {
  sched_param param{};
  param.sched_priority = realTimePriority();
  return sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0;
}

// The calling thread to the audio thread's class; false when it stays as it was.
bool raiseLoop(int& policy, int& priority) {
  sched_param own{};
  sched_getparam(0, &own);
  policy = sched_getscheduler(0);
  priority = own.sched_priority;
  sched_param raised{};
  raised.sched_priority = realTimePriority();
  return sched_setscheduler(0, SCHED_FIFO, &raised) == 0;
}

void restoreLoop(int policy, int priority) {
  sched_param own{};
  own.sched_priority = priority;
  sched_setscheduler(0, policy, &own);
}
#else
bool raiseToRealTime() {
  return false;
}
bool raiseLoop(int&, int&) {
  return false;
}
void restoreLoop(int, int) {}
#endif

// Music playbacks are told apart from voice playbacks by the top bit.
constexpr uint64_t kMusicBit = uint64_t{1} << 63;

}  // namespace

Mixer::Mixer(LogLine log) : log_(std::move(log)) {}

Mixer::~Mixer() {
  if (open_) {
    Mix_HookMusicFinished(nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
  }
  for (auto& s : sounds_) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (everOpened_) Mix_Quit();
  if (openMixer == this) openMixer = nullptr;
}

void Mixer::closeDevice() {
  if (!open_) return;
  Mix_HookMusicFinished(nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  // The stream that plays (or is paused: a rest while the app is away) is started again
  // on the next device; the short sounds wait in their voices, mixed again then.
  if (musicPlayback_ != 0 && Mix_PlayingMusic()) {
    lost_ = stream_;
    lost_.paused = Mix_PausedMusic() != 0;
  } else {
    finished(musicPlayback_.exchange(0));
  }
  Mix_CloseAudio();  // its audio thread has ended when this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  device_ = 0;
  realTime_ = -1;  // the next device's thread raises itself again
}

bool Mixer::quiet() const {
  if (!open_) return true;
  AudioLock lock(*this);
  return !voices_.sounding() && !(Mix_PlayingMusic() && !Mix_PausedMusic()) &&
         userPostMix_ == nullptr && probeSince_.load() < 0;
}

bool Mixer::open(const MixerConfig& config, bool quiet) {
  assert((!openMixer || openMixer == this) && "only one Mixer may be open at a time");
  if (open_) return true;
  // Each try starts the subsystem anew, so that a sound server that came up since is
  // among the drivers SDL chooses from.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (!quiet) log_(std::string("no audio device (") + SDL_GetError() + ")");
    return false;
  }
  // The default output: the one the system names now.
  if (Mix_OpenAudioDevice(config.frequency, AUDIO_S16SYS, 2, config.bufferFrames, nullptr, 0) !=
      0) {
    if (!quiet) log_(std::string("no audio device (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (!everOpened_) Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  everOpened_ = true;
  open_ = true;
  openMixer = this;
  if (pace_)
    pace_->reopened();
  else
    pace_ = std::make_unique<AudioPace>(1000.0 * config.bufferFrames / config.frequency);
  // SDL_mixer keeps its device id to itself; it is the one device that plays now.
  for (SDL_AudioDeviceID id = 2; id < 64 && device_ == 0; ++id)
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
  Mix_AllocateChannels(0);  // short sounds are ours (VoiceMix)
  if (config.silent && device_) SDL_PauseAudioDevice(device_, 1);
  Mix_HookMusicFinished(&Mixer::musicDone);
  Mix_SetPostMix(&Mixer::postMix, this);
  if (lost_.sound) restartLostStream();
  return true;
}

void Mixer::restartLostStream() {
  const Stream lost = std::exchange(lost_, Stream{});
  const Sound& s = sounds_[lost.sound];
  AudioLock lock(*this);
  Mix_VolumeMusic(mixVolume(lost.volume));
  // From its start: SDL_mixer cannot tell every decoder's position.
  if (!s.music || Mix_PlayMusic(s.music, lost.loops < 0 ? -1 : lost.loops + 1) != 0)
    finished(musicPlayback_.exchange(0));
  else if (lost.paused)
    Mix_PauseMusic();
}

// A stream waiting for a device: stopped, paused or resumed there.
bool Mixer::lostStreamIs(uint64_t playback) const {
  return lost_.sound != 0 && playback != 0 && playback == musicPlayback_;
}

uint32_t Mixer::loadChunk(const std::string& fullPath) {
  if (!open_) return 0;
  // Read once, for the check and for the decoder.
  const std::string bytes = readSoundFile(fullPath);
  Mix_Chunk* chunk =
      bytes.empty() ? nullptr
                    : Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) {
    const std::string damage = isMp3(fullPath) ? formats::mp3Damage(bytes) : "";
    log_("sound not loaded: " + fullPath + " (" +
         (bytes.empty() ? "missing or empty" : !damage.empty() ? damage : Mix_GetError()) + ")");
    return 0;
  }
  sayIfDamaged(fullPath, &bytes);
  sounds_.push_back(Sound{chunk, nullptr, {}});
  return static_cast<uint32_t>(sounds_.size() - 1);
}

uint32_t Mixer::makeTone(int hz, float amplitude) {
  if (!open_) return 0;
  constexpr int kRate = 44100;  // a whole number of periods, so the loop joins smoothly
  std::vector<int16_t> pcm(size_t(kRate) * 2);
  for (int i = 0; i < kRate; ++i) {
    const double v = std::sin(2 * M_PI * hz * i / kRate) * std::clamp(amplitude, 0.0f, 1.0f);
    pcm[size_t(i) * 2] = pcm[size_t(i) * 2 + 1] = static_cast<int16_t>(std::lround(v * 32767));
  }
  Mix_Chunk* chunk =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), Uint32(pcm.size() * sizeof(int16_t)));
  if (!chunk) return 0;
  sounds_.push_back(Sound{chunk, nullptr, std::move(pcm)});
  return static_cast<uint32_t>(sounds_.size() - 1);
}

uint32_t Mixer::loadMusic(const std::string& fullPath) {
  if (!open_) return 0;
  Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
  if (!music) {
    log_("stream not loaded: " + fullPath + " (" + Mix_GetError() + ")");
    return 0;
  }
  sayIfDamaged(fullPath);
  sounds_.push_back(Sound{nullptr, music, {}});
  return static_cast<uint32_t>(sounds_.size() - 1);
}

void Mixer::sayIfDamaged(const std::string& fullPath, const std::string* bytes) {
  if (!isMp3(fullPath) || saidDamaged_.count(fullPath)) return;
  const std::string damage = formats::mp3Damage(bytes ? *bytes : readSoundFile(fullPath));
  if (damage.empty()) return;
  saidDamaged_.insert(fullPath);
  log_("sound damaged: " + fullPath + " (" + damage + "); it plays as far as it decodes");
}

void Mixer::free(uint32_t sound) {
  if (sound == 0 || sound >= sounds_.size()) return;
  if (lost_.sound == sound) halt(musicPlayback_);  // the stream that waited for a device
  Sound& s = sounds_[sound];
  if (s.chunk) {
    AudioLock lock(*this);
    // A chunk must not be freed while a voice still reads it.
    const auto* pcm = reinterpret_cast<const int16_t*>(s.chunk->abuf);
    voices_.haltReading(pcm, pcm + s.chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(s.chunk);
  }
  // Halts it first when it plays. Not under our lock: SDL_mixer lets go of the audio
  // lock there to wait for a fade out, which ours would forbid.
  if (s.music) Mix_FreeMusic(s.music);
  s = Sound{};
}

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
    bool played = false;
    {
      AudioLock lock(*this);
      if (Mix_PlayingMusic()) Mix_HaltMusic();  // reports the previous stream as ended
      Mix_VolumeMusic(mixVolume(volume));
      musicPlayback_ = id | kMusicBit;
      stream_ = Stream{sound, loops, volume, false};
      played = Mix_PlayMusic(s.music, loops < 0 ? -1 : loops + 1) == 0;
      if (!played) musicPlayback_ = 0;
    }
    if (!played) {
      log_(std::string("stream not played: ") + Mix_GetError());
      return 0;
    }
    return id | kMusicBit;
  }
  if (!s.chunk) return 0;
  bool started = false;
  {
    AudioLock lock(*this);
    started = voices_.start(reinterpret_cast<const int16_t*>(s.chunk->abuf),
                            s.chunk->alen / (2 * sizeof(int16_t)), loops, volume, id);
  }
  if (!started) {
    log_("all sound voices busy");
    return 0;
  }
  return id;
}

void Mixer::halt(uint64_t playback) {
  if (lostStreamIs(playback)) {
    lost_ = Stream{};
    finished(musicPlayback_.exchange(0));
    return;
  }
  if (!open_ || playback == 0) return;
  AudioLock lock(*this);
  if (playback & kMusicBit) {
    if (playback == musicPlayback_) Mix_HaltMusic();
    return;
  }
  voices_.halt(playback);
}

void Mixer::pause(uint64_t playback) {
  if (lostStreamIs(playback)) lost_.paused = true;
  if (!open_ || playback == 0) return;
  AudioLock lock(*this);
  if (playback & kMusicBit) {
    if (playback == musicPlayback_) Mix_PauseMusic();
  } else {
    voices_.setPaused(playback, true);
  }
}

void Mixer::resume(uint64_t playback) {
  if (lostStreamIs(playback)) lost_.paused = false;
  if (!open_ || playback == 0) return;
  AudioLock lock(*this);
  if (playback & kMusicBit) {
    if (playback == musicPlayback_) Mix_ResumeMusic();
  } else {
    voices_.setPaused(playback, false);
  }
}

bool Mixer::isPlaying(uint64_t playback) const {
  if (lostStreamIs(playback)) return true;
  if (!open_ || playback == 0) return false;
  if (playback & kMusicBit) return playback == musicPlayback_ && Mix_PlayingMusic();
  AudioLock lock(*this);
  return voices_.isPlaying(playback);
}

// While the audio thread runs real-time, the loop holds the audio lock in that class too:
// a busy thread that preempted the loop in the middle of a call would otherwise keep the
// audio thread waiting for the lock (priority inversion). The loop's class and priority
// come back when the lock is let go.
Mixer::AudioLock::AudioLock(const Mixer& mixer) : mixer_(mixer) {
  if (!mixer_.device_) return;
  if (mixer_.lockDepth_++ == 0 && mixer_.realTime_.load() == 1)
    mixer_.loopRaised_ = raiseLoop(mixer_.loopPolicy_, mixer_.loopPriority_);
  SDL_LockAudioDevice(mixer_.device_);
  if (mixer_.lockDepth_ == 1) mixer_.lockedAt_ = secondsNow();
}

Mixer::AudioLock::~AudioLock() {
  if (!mixer_.device_) return;
  if (mixer_.lockDepth_ == 1)
    mixer_.longestLockMs_ =
        std::max(mixer_.longestLockMs_, (secondsNow() - mixer_.lockedAt_) * 1000);
  SDL_UnlockAudioDevice(mixer_.device_);
  if (--mixer_.lockDepth_ == 0 && mixer_.loopRaised_) {
    restoreLoop(mixer_.loopPolicy_, mixer_.loopPriority_);
    mixer_.loopRaised_ = false;
  }
}

void Mixer::finished(uint64_t playback) {
  if (playback != 0 && !finished_.push(playback)) finishedLost_ = true;
}

// Runs on the audio thread, or on the loop inside a halt; both hold the audio lock.
void Mixer::voiceEnded(void* mixer, uint64_t playback) {
  static_cast<Mixer*>(mixer)->finished(playback);
}

void Mixer::musicDone() {
  Mixer* m = openMixer;
  if (!m) return;
  uint64_t id = m->musicPlayback_.exchange(0);
  m->finished(id);
}

std::vector<uint64_t> Mixer::takeFinished() {
  std::vector<uint64_t> out;
  while (auto playback = finished_.pop()) out.push_back(*playback);
  if (finishedLost_.exchange(false)) log_("sound end notices lost: the loop did not collect them");
  return out;
}

void Mixer::setPostMix(void (*fn)(void*, Uint8*, int), void* arg) {
  AudioLock lock(*this);
  userPostMix_ = fn;
  userPostMixArg_ = arg;
}

void Mixer::setMasterVolume(float volume) {
  master_.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::applyMasterVolume(int16_t* samples, size_t count, float volume) {
  if (volume >= 1) return;
  // In 1/32768 steps, so a sample can only come nearer to zero.
  const int32_t gain = static_cast<int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 32768));
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>((samples[i] * gain) / 32768);
}

void Mixer::probeNextBuffer(double sinceSeconds, bool afterRest) {
  probeAfterRest_ = afterRest;
  probeSince_ = sinceSeconds;
}

AudioPace::Figures Mixer::pace() const {
  return pace_ ? pace_->figures() : AudioPace::Figures{};
}

const char* Mixer::threadPriority() const {
  switch (realTime_.load()) {
    case 1:
      return "real-time";
    case 0:
      return "normal";
    default:
      return "not started";
  }
}

std::vector<Mixer::Probe> Mixer::takeProbes() {
  std::vector<Probe> out;
  while (auto ms = probes_.pop()) out.push_back(*ms);
  return out;
}

// On the audio thread, holding the audio lock, after each buffer is mixed: nothing here
// waits for the loop or allocates.
void Mixer::postMix(void* arg, Uint8* stream, int length) {
  auto* m = static_cast<Mixer*>(arg);
  if (m->realTime_.load(std::memory_order_relaxed) < 0) m->realTime_ = raiseToRealTime() ? 1 : 0;
  const double now = secondsNow();
  m->pace_->bufferDone(now);
  const double since = m->probeSince_.exchange(-1);
  if (since >= 0) m->probes_.push(Probe{(now - since) * 1000, m->probeAfterRest_.load()});
  m->voices_.mix(reinterpret_cast<int16_t*>(stream), length / int(2 * sizeof(int16_t)));
  // The device's format is 16-bit stereo (open).
  applyMasterVolume(reinterpret_cast<int16_t*>(stream), size_t(length) / sizeof(int16_t),
                    m->master_.load(std::memory_order_relaxed));
  if (m->userPostMix_) m->userPostMix_(m->userPostMixArg_, stream, length);
}

void Mixer::renderPaused(int16_t* out, int frames) {
  std::fill(out, out + 2 * frames, int16_t{0});
  if (!open_) return;
  AudioLock lock(*this);
  voices_.mix(out, frames);
  applyMasterVolume(out, size_t(frames) * 2, master_.load(std::memory_order_relaxed));
}

}  // namespace engine::sdl
