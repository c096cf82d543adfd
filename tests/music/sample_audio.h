// Decoding and measuring the generated note samples in tests: libmpg123 with its default
// (gapless) settings, as SDL_mixer's MP3 decoder uses it in the app, and a YIN pitch
// estimate.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace tobbelkin::test {

struct DecodedSound {
  std::vector<float> samples;  // mono (channels averaged), -1..1
  long rate = 0;

  double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

std::optional<DecodedSound> decodeMp3(const std::filesystem::path& file);

// The median YIN fundamental (Hz) of frames between `fromSeconds` and `toSeconds`,
// searching periods from half to twice the expected one (so an octave error shows), then
// placed exactly on the spectral peak of the first partial.
double fundamentalHz(const DecodedSound& s, double fromSeconds, double toSeconds,
                     double expectedHz);

double peakOf(const DecodedSound& s);
// The time of the first sample that reaches 1% of the peak (-40 dB).
double onsetSeconds(const DecodedSound& s);
// The RMS of the loudest 400 ms, in dBFS.
double loudnessDb(const DecodedSound& s);
// The largest absolute sample within the last `ms`, relative to the peak.
double tailLevel(const DecodedSound& s, double ms);

// The share of the energy from 100 Hz to 6 kHz that lies between `lowHz` and `highHz`,
// between two times.
double bandShare(const DecodedSound& s, double fromSeconds, double toSeconds, double lowHz,
                 double highHz);

// The RMS of consecutive windows of `ms`, in dB relative to full scale.
std::vector<double> envelopeDb(const DecodedSound& s, double ms);

// Peak over RMS between two times, in dB: about 3 for a sine, far more for a pulse train.
double crestDb(const DecodedSound& s, double fromSeconds, double toSeconds);

// Breathiness: the harmonics-to-noise ratio in dB from the normalised autocorrelation at
// the period (median of windows between two times): a clean tone is far above 20, a
// breathy voice 5 to 15, noise near or below 0.
double harmonicsToNoiseDb(const DecodedSound& s, double fromSeconds, double toSeconds,
                          double expectedHz);
// Jitter: the mean change of the period from one period to the next, in percent of the
// mean period (as "local jitter" is measured on voices).
double periodJitterPercent(const DecodedSound& s, double fromSeconds, double toSeconds,
                           double expectedHz);

}  // namespace tobbelkin::test
