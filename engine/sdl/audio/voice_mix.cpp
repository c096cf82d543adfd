#include "engine/sdl/audio/voice_mix.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// The held gain climbs back to 1 over 80 ms once the loud part has gone.
constexpr float kRelease = 1.0f / (VoiceMix::kRate * 0.08f);
constexpr float kDuckStep = 1.0f / VoiceMix::kDuckFrames;
constexpr float kScale = 1.0f / 32768.0f;

}  // namespace

VoiceMix::VoiceMix(EndNotice onEnd, void* arg) : onEnd_(onEnd), arg_(arg) {
  wanted_.fill(1);
  held_.fill(1);
}

bool VoiceMix::start(const int16_t* pcm, uint32_t frames, int loops, float volume,
                     uint64_t tag) {
  if (!pcm || frames == 0) return false;
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.pcm; });
  if (free == voices_.end()) return false;
  // The new note leads: what sounded before it steps back (and keeps sounding).
  for (Voice& v : voices_) {
    if (!v.pcm || v.loops != 0 || clock_ - v.startedAt < uint64_t(kChordFrames)) continue;
    if (v.easedAt != 0 && clock_ - v.easedAt < uint64_t(kChordFrames)) continue;
    v.leadTarget *= kLeadDuck;
    v.easedAt = clock_;
  }
  *free = Voice{pcm, frames, 0, loops, std::clamp(volume, 0.0f, 1.0f), 1, 1, clock_, 0, tag, false};
  return true;
}

void VoiceMix::end(Voice& v) {
  const uint64_t tag = v.tag;
  v = Voice{};
  if (onEnd_) onEnd_(arg_, tag);
}

bool VoiceMix::halt(uint64_t tag) {
  for (Voice& v : voices_)
    if (v.pcm && v.tag == tag) {
      end(v);
      return true;
    }
  return false;
}

void VoiceMix::haltReading(const int16_t* begin, const int16_t* end) {
  for (Voice& v : voices_)
    if (v.pcm && v.pcm >= begin && v.pcm < end) this->end(v);
}

void VoiceMix::setPaused(uint64_t tag, bool paused) {
  for (Voice& v : voices_)
    if (v.pcm && v.tag == tag) v.paused = paused;
}

bool VoiceMix::isPlaying(uint64_t tag) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [tag](const Voice& v) { return v.pcm && v.tag == tag; });
}

bool VoiceMix::sounding() const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [](const Voice& v) { return v.pcm && !v.paused; });
}

void VoiceMix::addVoice(Voice& v, float* sum, int frames) {
  for (int i = 0; i < frames && v.pcm; ++i) {
    if (v.lead != v.leadTarget)
      v.lead = v.lead > v.leadTarget ? std::max(v.leadTarget, v.lead - kDuckStep)
                                     : std::min(v.leadTarget, v.lead + kDuckStep);
    const float gain = v.volume * v.lead * kScale;
    sum[2 * i] += float(v.pcm[2 * v.pos]) * gain;
    sum[2 * i + 1] += float(v.pcm[2 * v.pos + 1]) * gain;
    if (++v.pos < v.frames) continue;
    v.pos = 0;
    if (v.loops == 0) {
      end(v);
    } else if (v.loops > 0) {
      --v.loops;
    }
  }
}

// Each frame asks for the gain that brings its peak to the ceiling. The held gain is the
// least asked for by the last kLookAhead frames (recovering slowly), and the gain applied
// to a frame leaving the delay is the mean of the kLookAhead held gains since it came in:
// every one of those held it, so the mean is at most its own wish, and the gain glides
// down over the look-ahead rather than jumping.
void VoiceMix::limit(const float* sum, int16_t* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    const float l = sum[2 * i], r = sum[2 * i + 1];
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const uint32_t slot = at_ % kLookAhead;
    wanted_[slot] = peak > kCeiling ? kCeiling / peak : 1.0f;
    const float least = *std::min_element(wanted_.begin(), wanted_.end());
    const float heldNow = std::min(least, lastHeld_ + kRelease);
    lastHeld_ = heldNow;
    heldSum_ += double(heldNow) - double(held_[slot]);
    lowered_ += int(heldNow < 1.0f) - int(held_[slot] < 1.0f);
    held_[slot] = heldNow;
    if (lowered_ == 0) heldSum_ = kLookAhead;  // no rounding left behind once all are back
    delayed_[2 * slot] = l;
    delayed_[2 * slot + 1] = r;
    ++at_;
    const uint32_t oldest = at_ % kLookAhead;  // came in kLookAhead - 1 frames ago
    const float gain = lowered_ == 0 ? 1.0f : float(heldSum_ / kLookAhead);
    for (int c = 0; c < 2; ++c) {
      const float v = delayed_[2 * oldest + c] * gain * 32768.0f;
      out[2 * i + c] = int16_t(std::clamp(std::lround(v), -32768L, 32767L));
    }
  }
}

void VoiceMix::mix(int16_t* stream, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    for (int i = 0; i < 2 * n; ++i) sum_[size_t(i)] = float(stream[i]) * kScale;
    for (Voice& v : voices_)
      if (v.pcm && !v.paused) addVoice(v, sum_.data(), n);
    limit(sum_.data(), stream, n);
    clock_ += uint64_t(n);
    stream += 2 * n;
    frames -= n;
  }
}

}  // namespace engine::sdl
