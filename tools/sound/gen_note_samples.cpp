// Generates the 72 note samples of the two sound banks: 36 piano notes rendered from the
// General MIDI acoustic grand piano and 36 cat meows sung at the same pitches, all at one
// loudness, each starting to sound at its first sample.
#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "music/bank_files.h"
#include "tools/common/generator.h"
#include "tools/sound/fluid.h"
#include "tools/sound/levels.h"
#include "tools/sound/meow.h"
#include "tools/sound/mp3.h"
#include "tools/sound/notes.h"
#include "tools/sound/params.h"

namespace {

using namespace tools::sound;
using tobbelkin::kBankSemitones;

struct Sample {
  std::string path;  // resource-relative
  Signal signal;
};

std::vector<Signal> renderPiano(const Params& p) {
  GeneralMidi gm;
  gm.program(0, static_cast<int>(p.number("piano.program")));
  const double seconds = p.number("piano.seconds");
  std::vector<Signal> notes;
  for (int semitone = 1; semitone <= kBankSemitones; ++semitone) {
    MidiNote note{0, p.number("piano.hold"), tobbelkin::midiKeyOfSemitone(semitone),
                  static_cast<int>(p.number("piano.velocity")), 0};
    // Rendered a little longer, since the sample's own attack delay is cut off below.
    Signal s = gm.render({note}, seconds + 0.1);
    trimLeadingSilence(s, -30);
    truncate(s, seconds);
    notes.push_back(std::move(s));
  }
  return notes;
}

Signal renderMeow(const MeowShape& shape, int semitone) {
  MeowShape m = shape;
  m.seed = static_cast<uint32_t>(semitone);
  return meow(m, frequencyOfKey(tobbelkin::midiKeyOfSemitone(semitone) +
                                12 * tobbelkin::kCatVoiceOctavesUp));
}

// Runs `job(i)` for i in [0, count) on a few threads; results do not depend on the split.
void parallelFor(int count, const std::function<void(int)>& job) {
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      for (int i = w; i < count; i += workers) job(i);
    });
  }
  for (auto& t : threads) t.join();
}

// One loudness for the whole set, as loud as the peak limit allows for every sample.
void matchLoudness(std::vector<Sample>& samples, double loudness, double peakDbfs) {
  double target = loudness;
  for (const Sample& s : samples) {
    const double crest = gainToDb(peak(s.signal)) - loudnessDb(s.signal);
    target = std::min(target, peakDbfs - crest);
  }
  for (Sample& s : samples) normalizeLoudness(s.signal, target);
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const Params p = Params::load(manifest.args().art / "sound" / "note_samples.txt");
  const MeowShape meowShape = MeowShape::fromParams(p, "meow");

  std::vector<Signal> piano;
  std::thread pianoThread([&] { piano = renderPiano(p); });
  std::vector<Signal> meows(kBankSemitones);
  parallelFor(kBankSemitones, [&](int i) { meows[i] = renderMeow(meowShape, i + 1); });
  pianoThread.join();

  std::vector<Sample> samples;
  for (int semitone = 1; semitone <= kBankSemitones; ++semitone) {
    const std::string file = tobbelkin::bankFileName(semitone);
    samples.push_back(
        {std::string(tobbelkin::kPianoBankFolder) + file, std::move(piano[semitone - 1])});
    samples.push_back(
        {std::string(tobbelkin::kPurrboxBankFolder) + file, std::move(meows[semitone - 1])});
  }
  for (Sample& s : samples) {
    fadeIn(s.signal, p.number("fade_in_ms"));
    fadeOut(s.signal, p.number("fade_out_ms"));
  }
  matchLoudness(samples, p.number("loudness_dbfs"), p.number("peak_dbfs"));

  std::vector<std::filesystem::path> files;
  for (const Sample& s : samples) files.push_back(manifest.output(s.path));
  const int kbps = static_cast<int>(p.number("mp3_kbps"));
  parallelFor(static_cast<int>(samples.size()),
              [&](int i) { writeMp3(files[i], samples[i].signal, kbps); });
  manifest.commit();
  return 0;
}
