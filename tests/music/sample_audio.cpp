/*
 * Turns MP3 files into mono float samples and measures their pitch, loudness, edges, spectrum and
 * steadiness. decodeMp3 makes the DecodedSound that the measurements read and leave unchanged, so
 * they can be called in any order. Times in seconds become sample indices through the sound's
 * rate. Pitch is found in two stages, a period search in the waveform and then a peak search in
 * the spectrum, while the band share uses the same windowed segments and single-frequency power as
 * the second stage.
 */
#include "tests/music/sample_audio.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace tobbelkin::test {

std::optional<DecodedSound> decodeMp3(const std::filesystem::path& file) {
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> mh(mpg123_new(nullptr, &err),
                                                              &mpg123_delete);
  if (!mh) return std::nullopt;
  mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Clearing the list first leaves 44.1 kHz 32-bit float as the only output allowed, which is what
  // lets the bytes be read into a float buffer.
  mpg123_format_none(mh.get());
  mpg123_format(mh.get(), 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(mh.get(), file.c_str()) != MPG123_OK) return std::nullopt;
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK) return std::nullopt;

  DecodedSound out;
  out.rate = rate;
  std::vector<float> buffer(8192);
  for (;;) {
    size_t bytes = 0;
    err = mpg123_read(mh.get(), buffer.data(), buffer.size() * sizeof(float), &bytes);
    const std::size_t n = bytes / sizeof(float);
    // Samples are interleaved, so one step is one frame, averaged to mono: 0.2 and 0.6 give 0.4.
    // The buffer holds 4096 whole stereo frames.
    for (std::size_t i = 0; i + channels <= n; i += static_cast<std::size_t>(channels)) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += buffer[i + static_cast<std::size_t>(c)];
      out.samples.push_back(sum / static_cast<float>(channels));
    }
    // Checked only after the samples are taken, since the last read may hand over data together
    // with the end mark. A new format is a notice, not a failure.
    if (err == MPG123_DONE) break;
    if (err != MPG123_OK && err != MPG123_NEW_FORMAT) return std::nullopt;
  }
  mpg123_close(mh.get());
  return out;
}

namespace {

// One YIN estimate of the period (in samples) of the frame starting at `at`.
std::optional<double> yinPeriod(const std::vector<float>& x, std::size_t at, int minLag, int maxLag,
                                int window) {
  // The longest lag compared is maxLag + 1, one beyond the search range, so that the parabola
  // below has a right-hand neighbour even at maxLag.
  if (at + static_cast<std::size_t>(window + maxLag + 1) > x.size()) return std::nullopt;
  std::vector<double> d(static_cast<std::size_t>(maxLag + 2), 0.0);
  for (int lag = 1; lag <= maxLag + 1; ++lag) {
    double sum = 0;
    for (int i = 0; i < window; ++i) {
      const double diff = x[at + i] - x[at + i + lag];
      sum += diff * diff;
    }
    d[static_cast<std::size_t>(lag)] = sum;
  }
  // Cumulative mean normalised difference.
  std::vector<double> cmnd(d.size(), 1.0);
  double running = 0;
  for (std::size_t lag = 1; lag < d.size(); ++lag) {
    running += d[lag];
    // Each difference is divided by the mean of those up to its lag: differences 4 and 2 give 1 at
    // lag 1 and 2 * 2 / 6 = 0.67 at lag 2. In silence the value stays 1, so no dip appears.
    cmnd[lag] = running > 0 ? d[lag] * static_cast<double>(lag) / running : 1.0;
  }
  // The first dip under the threshold, else the lowest point.
  std::size_t best = static_cast<std::size_t>(minLag);
  for (std::size_t lag = static_cast<std::size_t>(minLag); lag <= static_cast<std::size_t>(maxLag);
       ++lag) {
    if (cmnd[lag] < cmnd[best]) best = lag;
    // A periodic sound dips again at twice its period, perhaps deeper. Taking the first good dip,
    // followed down to its bottom, avoids an answer an octave too low.
    if (cmnd[lag] < 0.15) {
      while (lag + 1 <= static_cast<std::size_t>(maxLag) && cmnd[lag + 1] < cmnd[lag]) ++lag;
      best = lag;
      break;
    }
  }
  // A parabola through the dip and its neighbours places it between samples.
  const double a = cmnd[best - 1], b = cmnd[best], c = cmnd[best + 1];
  const double denom = a - 2 * b + c;
  // For 0.3, 0.1, 0.2 the shift is 0.5 * 0.1 / 0.3 = 0.17, towards the lower neighbour. A flat
  // trio has no vertex and gets no shift.
  const double shift = denom != 0 ? 0.5 * (a - c) / denom : 0;
  return static_cast<double>(best) + std::clamp(shift, -1.0, 1.0);
}

// The samples of [from, to) under a Hann window.
std::vector<double> hannSegment(const DecodedSound& s, std::size_t from, std::size_t to) {
  // An end past the sound is cut back, and a start past it gives an empty segment.
  to = std::min(to, s.samples.size());
  std::vector<double> out(to > from ? to - from : 0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    const double phase =
        2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(out.size());
    out[k] = (0.5 - 0.5 * std::cos(phase)) * s.samples[from + k];
  }
  return out;
}

// The power of one DFT bin of a segment at any frequency; the phasor is advanced by
// rotation rather than a sine per sample.
double binPower(const std::vector<double>& segment, long rate, double hz) {
  const double w = 2 * std::numbers::pi * hz / static_cast<double>(rate);
  const double c = std::cos(w), sn = std::sin(w);
  double pr = 1, pi = 0, re = 0, im = 0;
  for (double x : segment) {
    re += x * pr;
    im += x * pi;
    // The new real part is held back because the imaginary part still needs the old one.
    const double next = pr * c - pi * sn;
    pi = pr * sn + pi * c;
    pr = next;
  }
  // Not scaled by length, so powers compare only within one segment.
  return re * re + im * im;
}

// The frequency within 150 cents of `approxHz` where the spectrum of [from, to) peaks,
// found on a 3-cent grid and refined by a parabola through the best three. Partials lie an
// octave or more apart, so the range holds the first partial and no other.
double firstPartialHz(const DecodedSound& s, std::size_t from, std::size_t to, double approxHz) {
  const std::vector<double> segment = hannSegment(s, from, to);
  if (segment.empty()) return approxHz;
  auto power = [&](double hz) { return binPower(segment, s.rate, hz); };
  constexpr int kRange = 150, kStep = 3;
  std::vector<double> grid;
  for (int cents = -kRange; cents <= kRange; cents += kStep) {
    grid.push_back(power(approxHz * std::exp2(cents / 1200.0)));
  }
  const auto best =
      static_cast<std::size_t>(std::max_element(grid.begin(), grid.end()) - grid.begin());
  double shift = 0;
  // A peak at either end of the grid lacks a neighbour and is used as it is.
  if (best > 0 && best + 1 < grid.size()) {
    const double a = grid[best - 1], b = grid[best], c = grid[best + 1];
    if (a - 2 * b + c != 0) shift = std::clamp(0.5 * (a - c) / (a - 2 * b + c), -1.0, 1.0);
  }
  // Index 50 of the 101 grid points is 0 cents; index 60 with a shift of 0.5 is 60.5 * 3 - 150 =
  // 31.5 cents.
  const double cents = (static_cast<double>(best) + shift) * kStep - kRange;
  return approxHz * std::exp2(cents / 1200.0);
}

}  // namespace

double fundamentalHz(const DecodedSound& s, double fromSeconds, double toSeconds,
                     double expectedHz) {
  const double period = static_cast<double>(s.rate) / expectedHz;
  // Lags run from half to twice the expected period, an octave either way. For 440 Hz at 44100 the
  // period is 100.2 samples, giving lags 50 to 202 and a window of 256.
  const int minLag = std::max(2, static_cast<int>(period / 2));
  const int maxLag = static_cast<int>(period * 2) + 2;
  const int window = std::max(256, static_cast<int>(period * 2.5));
  std::vector<double> estimates;
  const auto from = static_cast<std::size_t>(fromSeconds * static_cast<double>(s.rate));
  const auto to = static_cast<std::size_t>(toSeconds * static_cast<double>(s.rate));
  // About eight frames are spread over the range; the minimum of 1 keeps the loop moving on very
  // short ones. Frames too near the sound's end give no estimate, and with none at all the result
  // is 0.
  const std::size_t step = std::max<std::size_t>(1, (to - from) / 8);
  for (std::size_t at = from; at < to; at += step) {
    if (auto p = yinPeriod(s.samples, at, minLag, maxLag, window)) {
      estimates.push_back(static_cast<double>(s.rate) / *p);
    }
  }
  if (estimates.empty()) return 0;
  std::nth_element(estimates.begin(), estimates.begin() + estimates.size() / 2, estimates.end());
  // YIN finds the period to within a few cents, but a piano's stretched partials pull it
  // sharp; the fundamental itself is the spectral peak of the first partial near it.
  return firstPartialHz(s, from, to, estimates[estimates.size() / 2]);
}

double peakOf(const DecodedSound& s) {
  double p = 0;
  for (float x : s.samples) p = std::max(p, static_cast<double>(std::fabs(x)));
  return p;
}

// The time of the first sample that reaches 1% of the peak. A silent sound has a limit of 0, so
// its first sample counts and the result is 0.
double onsetSeconds(const DecodedSound& s) {
  const double limit = 0.01 * peakOf(s);
  auto first = std::find_if(s.samples.begin(), s.samples.end(),
                            [&](float x) { return std::fabs(x) >= limit; });
  return static_cast<double>(first - s.samples.begin()) / static_cast<double>(s.rate);
}

// The RMS level of the loudest 400 ms, so a long quiet tail doesn't lower the figure. A sound
// shorter than that is averaged whole, and silence comes out at the floor of -240 dB.
double loudnessDb(const DecodedSound& s) {
  const auto window = static_cast<std::size_t>(0.4 * static_cast<double>(s.rate));
  const auto step = static_cast<std::size_t>(0.005 * static_cast<double>(s.rate));
  // Running sums: entry i is the energy of the first i samples, so each window costs one
  // subtraction however long it is.
  std::vector<double> squares(s.samples.size() + 1, 0.0);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    squares[i + 1] = squares[i] + static_cast<double>(s.samples[i]) * s.samples[i];
  }
  const std::size_t span = std::min(window, s.samples.size());
  double best = 0;
  for (std::size_t from = 0; from + span <= s.samples.size(); from += step) {
    best = std::max(best, (squares[from + span] - squares[from]) / static_cast<double>(span));
  }
  return 10 * std::log10(std::max(best, 1e-24));
}

// The highest sample of the last `ms` as a share of the sound's peak; 1 ms at 44100 is 44 samples.
// Silence gives 0.
double tailLevel(const DecodedSound& s, double ms) {
  const auto n =
      std::min(s.samples.size(), static_cast<std::size_t>(ms / 1000 * static_cast<double>(s.rate)));
  double p = 0;
  for (std::size_t i = s.samples.size() - n; i < s.samples.size(); ++i) {
    p = std::max(p, static_cast<double>(std::fabs(s.samples[i])));
  }
  return p / std::max(peakOf(s), 1e-12);
}

double bandShare(const DecodedSound& s, double fromSeconds, double toSeconds, double lowHz,
                 double highHz) {
  const auto from = static_cast<std::size_t>(fromSeconds * static_cast<double>(s.rate));
  const auto to = static_cast<std::size_t>(toSeconds * static_cast<double>(s.rate));
  const std::vector<double> segment = hannSegment(s, from, to);
  double band = 0, total = 0;
  // The total covers 100 to 6000 Hz in 25 Hz steps, so energy outside that range counts neither
  // for the band nor against it.
  for (double hz = 100; hz <= 6000; hz += 25) {
    const double p = binPower(segment, s.rate, hz);
    if (hz >= lowHz && hz <= highHz) band += p;
    total += p;
  }
  return total > 0 ? band / total : 0;
}

std::vector<double> envelopeDb(const DecodedSound& s, double ms) {
  const auto n = std::max<std::size_t>(1, static_cast<std::size_t>(ms / 1000 * static_cast<double>(s.rate)));
  std::vector<double> out;
  // Windows lie end to end, and a remainder shorter than one window is dropped.
  for (std::size_t from = 0; from + n <= s.samples.size(); from += n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) sum += static_cast<double>(s.samples[i]) * s.samples[i];
    out.push_back(10 * std::log10(std::max(sum / static_cast<double>(n), 1e-24)));
  }
  return out;
}

double crestDb(const DecodedSound& s, double fromSeconds, double toSeconds) {
  const auto from = static_cast<std::size_t>(fromSeconds * static_cast<double>(s.rate));
  const auto to = std::min(s.samples.size(), static_cast<std::size_t>(toSeconds * static_cast<double>(s.rate)));
  double peak = 0, sum = 0;
  for (std::size_t i = from; i < to; ++i) {
    peak = std::max(peak, static_cast<double>(std::fabs(s.samples[i])));
    sum += static_cast<double>(s.samples[i]) * s.samples[i];
  }
  const double rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
  // A steady sine gives about 3 dB and sharp clicks give more; silence or an empty range gives 0.
  return rms > 0 ? 20 * std::log10(peak / rms) : 0;
}

double harmonicsToNoiseDb(const DecodedSound& s, double fromSeconds, double toSeconds,
                          double expectedHz) {
  const double period = static_cast<double>(s.rate) / expectedHz;
  // Staying within about 10% of the expected period keeps the search off its multiples, which
  // would match as well.
  const int lo = std::max(2, static_cast<int>(period * 0.9)), hi = static_cast<int>(period * 1.1) + 1;
  const int window = std::max(1024, static_cast<int>(period * 4));
  const auto from = static_cast<std::size_t>(fromSeconds * static_cast<double>(s.rate));
  const auto to = static_cast<std::size_t>(toSeconds * static_cast<double>(s.rate));
  std::vector<double> values;
  for (std::size_t at = from; at + window + hi < std::min(to, s.samples.size()); at += window / 2) {
    double best = 0;
    for (int lag = lo; lag <= hi; ++lag) {
      double xy = 0, xx = 0, yy = 0;
      for (int i = 0; i < window; ++i) {
        const double x = s.samples[at + i], y = s.samples[at + i + lag];
        xy += x * y;
        xx += x * x;
        yy += y * y;
      }
      // Dividing by the energy of both stretches keeps a fading sound from scoring as noisy just
      // because the later one is quieter.
      if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
    }
    best = std::clamp(best, 1e-6, 1 - 1e-6);
    // The best match is read as the periodic share of the energy: 0.9 gives 10 * log10(9), about
    // 9.5 dB. The clamp above keeps the logarithm finite and the result within 60 dB either way.
    values.push_back(10 * std::log10(best / (1 - best)));
  }
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

double periodJitterPercent(const DecodedSound& s, double fromSeconds, double toSeconds,
                           double expectedHz) {
  const double period = static_cast<double>(s.rate) / expectedHz;
  // Lags from 0.7 to 1.4 periods leave out the octaves, since one octave slip would swamp the
  // small changes measured here.
  const int minLag = std::max(2, static_cast<int>(period * 0.7));
  const int maxLag = static_cast<int>(period * 1.4) + 2;
  const int window = std::max(48, static_cast<int>(period * 2));
  const auto from = static_cast<std::size_t>(fromSeconds * static_cast<double>(s.rate));
  const auto to = static_cast<std::size_t>(toSeconds * static_cast<double>(s.rate));
  std::vector<double> periods;
  const auto hop = std::max<std::size_t>(1, static_cast<std::size_t>(period));
  for (std::size_t at = from; at < to; at += hop)
    if (auto p = yinPeriod(s.samples, at, minLag, maxLag, window)) periods.push_back(*p);
  // Fewer than three periods say too little about change, so the answer is 0, the same as for a
  // perfectly steady tone.
  if (periods.size() < 3) return 0;
  double change = 0, sum = 0;
  for (std::size_t i = 1; i < periods.size(); ++i) change += std::fabs(periods[i] - periods[i - 1]);
  for (double p : periods) sum += p;
  // The mean step between neighbouring periods over the mean period: 100, 102, 100 gives 2 /
  // 100.67, about 2%.
  return 100 * (change / double(periods.size() - 1)) / (sum / double(periods.size()));
}

}  // namespace tobbelkin::test
