#include "engine/sdl/audio/bed_player.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl {
namespace {

// A stopped bed's output goes once this many silent buffers followed its fade: the fade
// itself has then been played, not only mixed (SDL's drain on closing is two buffers, and
// the server may hold more). A stalled output goes after kFadeWaitMs all the same.
constexpr int kQuietBuffersBeforeClosing = 2;
constexpr int kFadeWaitMs = 800;

}  // namespace

BedPlayer::BedPlayer(LogLine log, int bufferFrames, bool keepPaused)
    : log_(std::move(log)), bufferFrames_(bufferFrames), keepPaused_(keepPaused) {}

BedPlayer::~BedPlayer() {
  stop();
  joinRetired(true);
}

BedPlayer::Start BedPlayer::play(const std::string& fullPath, int loops, float volume) {
  stop();
  SF_INFO info{};
  SNDFILE* file = sf_open(fullPath.c_str(), SFM_READ, &info);
  if (!file || info.channels < 1 || info.channels > 2) {
    log_("stream not loaded: " + fullPath + " (" +
         (file ? std::to_string(info.channels) + " channels" : sf_strerror(nullptr)) + ")");
    if (file) sf_close(file);
    return Start::unreadable;
  }
  auto o = std::make_unique<Output>();
  o->file = file;
  o->channels = info.channels;
  o->loopsLeft = loops;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  paused_ = false;
  ranOutTaken_ = false;
  o->target = loudness();
  if (!openDevice(o.get(), info.samplerate)) {
    sf_close(file);
    return Start::noOutput;
  }
  current_ = std::move(o);
  if (!keepPaused_) SDL_PauseAudioDevice(current_->device, 0);
  return Start::played;
}

// The file's own rate and channels: SDL converts them to the output's.
bool BedPlayer::openDevice(Output* o, int rate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = Uint8(o->channels);
  want.samples = Uint16(bufferFrames_);
  want.callback = &BedPlayer::callback;
  want.userdata = o;
  SDL_AudioSpec have{};
  o->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (o->device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void BedPlayer::stop() {
  joinRetired(false);
  if (current_) retire(std::move(current_));
}

// Fades out, then lets the output go and closes the file, off the loop.
void BedPlayer::retire(std::unique_ptr<Output> o) {
  o->target = 0;
  if (keepPaused_) o->quietBuffers = kQuietBuffersBeforeClosing;  // never mixed
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread helper([o = std::move(o), done]() mutable {
    for (int waited = 0; o->quietBuffers.load() < kQuietBuffersBeforeClosing && waited < kFadeWaitMs;
         waited += 5)
      SDL_Delay(5);
    SDL_CloseAudioDevice(o->device);
    sf_close(o->file);
    o.reset();
    *done = true;
  });
  retired_.push_back({std::move(helper), std::move(done)});
}

// The audio subsystem each output held is let go here, on the loop, where the touch output
// starts and quits it too (SDL counts them without a lock).
void BedPlayer::joinRetired(bool all) {
  std::erase_if(retired_, [all](Retired& r) {
    if (!all && !r.done->load()) return false;
    r.thread.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return true;
  });
}

void BedPlayer::pause() {
  paused_ = true;
  if (current_) current_->target = 0;
}

void BedPlayer::resume() {
  paused_ = false;
  if (current_) current_->target = loudness();
}

void BedPlayer::renderPaused(int16_t* out, int frames) {
  if (!current_ || !keepPaused_) return;
  callback(current_.get(), reinterpret_cast<Uint8*>(out),
           frames * current_->channels * int(sizeof(int16_t)));
}

bool BedPlayer::playing() const {
  return current_ && !current_->ranOut.load();
}

bool BedPlayer::takeRanOut() {
  if (!current_ || !current_->ranOut.load() || ranOutTaken_) return false;
  ranOutTaken_ = true;
  return true;
}

void BedPlayer::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (current_ && !paused_) current_->target = loudness();
}

float BedPlayer::loudness() const {
  return paused_ ? 0.0f : volume_ * master_;
}

// The next `frames` of the file, passes looped as asked; the frames read (fewer at the end).
int BedPlayer::decode(Output& o, int16_t* out, int frames) {
  int done = 0;
  bool rewound = false;
  while (done < frames) {
    const sf_count_t n = sf_readf_short(o.file, out + done * o.channels, frames - done);
    if (n > 0) {
      done += int(n);
      rewound = false;
      continue;
    }
    // At the end: another pass, unless none is left (or the file gives nothing at all).
    if (o.loopsLeft == 0 || rewound || sf_seek(o.file, 0, SEEK_SET) < 0) break;
    if (o.loopsLeft > 0) --o.loopsLeft;
    rewound = true;
  }
  return done;
}

// On the bed's audio thread: decodes, and ramps the gain from where it was to the target
// over the buffer. A silent, paused bed decodes nothing, so it keeps its place.
void BedPlayer::callback(void* output, Uint8* stream, int length) {
  auto& o = *static_cast<Output*>(output);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = length / int(sizeof(int16_t) * o.channels);
  const float target = o.target.load();
  std::memset(stream, 0, size_t(length));
  if ((o.gain == 0 && target == 0) || o.ranOut.load()) {
    o.quietBuffers.fetch_add(1);
    return;
  }
  o.quietBuffers = 0;
  const int got = decode(o, out, frames);
  if (got < frames) o.ranOut = true;
  const float step = (target - o.gain) / float(std::max(1, frames));
  for (int f = 0; f < got; ++f) {
    const float g = o.gain + step * float(f + 1);
    for (int c = 0; c < o.channels; ++c) {
      int16_t& s = out[f * o.channels + c];
      s = int16_t(float(s) * g);
    }
  }
  o.gain = target;
}

}  // namespace engine::sdl
