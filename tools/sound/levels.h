// Measuring and setting levels: peak, RMS, loudness and normalisation.
#pragma once

#include "tools/sound/signal.h"

namespace tools::sound {

double dbToGain(double db);
double gainToDb(double gain);

double peak(const Signal& s);  // largest absolute sample, 0..1 for full scale
double rms(const Signal& s, std::size_t from = 0, std::size_t count = static_cast<std::size_t>(-1));

// The loudness a listener hears from a short sample: the RMS of its loudest window of
// `windowMs`, in dBFS. Samples of one set compared this way sound equally loud.
double loudnessDb(const Signal& s, double windowMs = 400);

// Scales the signal so that its peak is `dbfs` (e.g. -1).
void normalizePeak(Signal& s, double dbfs);

// Scales the signal so that its loudness is `dbfs`.
void normalizeLoudness(Signal& s, double dbfs, double windowMs = 400);

}  // namespace tools::sound

namespace tools::sound {

struct Finish {
  double fadeInMs = 3;
  double fadeOutMs = 20;
  double loudnessDbfs = -17;  // about the level of the note banks
  double peakDbfs = -1.5;
  bool loop = false;  // a wrapped loop (see wrapLoop): its ends already meet, no fades
};

// The last step of a sample: fades at both ends (unless it is a loop), then the loudness, lowered
// as far as needed to keep the peak at `peakDbfs`.
void finishSample(Signal& s, const Finish& finish = {});

}  // namespace tools::sound
