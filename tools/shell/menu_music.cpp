// gen_shell_music: the menu's tune "assets/audio/fx/menu.mp3" and the rest scene's lullaby
// "assets/audio/fx/lullaby.mp3", rendered with General MIDI from the note lists
// art/shell/menu_tune.txt and art/shell/lullaby_tune.txt.
//
// The tune loops without a click: it is rendered with a few seconds of tail, and the tail
// (the notes still ringing after the last bar) is laid over the first bars, so the end
// flows into the start exactly as it would if the tune went on.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/generator.h"
#include "tools/sound/fluid.h"
#include "tools/sound/levels.h"
#include "tools/sound/mp3.h"
#include "tools/sound/notes.h"

namespace {

using tools::sound::MidiNote;

struct Tune {
  double bpm = 100;
  int melodyProgram = 10, harpProgram = 46, bassProgram = 45;
  std::vector<std::string> chords;
  std::vector<MidiNote> notes;
  double beats = 0;  // length of the melody
};

struct Chord {
  int root;  // MIDI key of the root in octave 3
  bool minor;
};

Chord chordOf(const std::string& name) {
  bool minor = name.size() > 1 && name.back() == 'm';
  auto key = tools::sound::keyOfName((minor ? name.substr(0, name.size() - 1) : name) + "3");
  if (!key) tools::fail("menu tune: unknown chord " + name);
  return {*key, minor};
}

Tune readTune(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) tools::fail("cannot read " + file.string());
  Tune tune;
  std::string line;
  const double beatSeconds = 60.0 / tune.bpm;
  (void)beatSeconds;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "tempo") {
      words >> tune.bpm;
    } else if (word == "melody_program") {
      words >> tune.melodyProgram;
    } else if (word == "harp_program") {
      words >> tune.harpProgram;
    } else if (word == "bass_program") {
      words >> tune.bassProgram;
    } else if (word == "chords") {
      for (std::string c; words >> c;) tune.chords.push_back(c);
    } else if (word == "melody") {
      for (std::string token; words >> token;) {
        auto colon = token.find(':');
        if (colon == std::string::npos) tools::fail("menu tune: bad note " + token);
        double length = std::stod(token.substr(colon + 1));
        std::string name = token.substr(0, colon);
        if (name != "r") {
          auto key = tools::sound::keyOfName(name);
          if (!key) tools::fail("menu tune: bad note " + token);
          // start and duration in beats for now; turned into seconds below
          tune.notes.push_back({tune.beats, length * 0.9, *key, 78, 0});
        }
        tune.beats += length;
      }
    } else {
      tools::fail("menu tune: unknown line " + line);
    }
  }
  if (tune.chords.size() * 4 != static_cast<size_t>(tune.beats)) {
    tools::fail("menu tune: the melody must last four beats per chord");
  }
  return tune;
}

// The harp's arpeggio in eighths and the bass on beats 1 and 3 of every bar.
void addAccompaniment(Tune& tune) {
  const int arpeggio[8] = {0, 7, 12, -1, 12, 7, 12, 7};  // -1: the third, an octave up
  for (size_t bar = 0; bar < tune.chords.size(); ++bar) {
    Chord chord = chordOf(tune.chords[bar]);
    const int third = chord.minor ? 15 : 16;
    for (int e = 0; e < 8; ++e) {
      int offset = arpeggio[e] < 0 ? third : arpeggio[e];
      tune.notes.push_back({bar * 4 + e * 0.5, 0.9, chord.root + offset, e == 0 ? 58 : 46, 1});
    }
    for (int beat : {0, 2}) tune.notes.push_back({bar * 4.0 + beat, 1.8, chord.root - 12, 70, 2});
  }
}

// The tune of `file` with its accompaniment, rendered; its notes' times in seconds.
tools::sound::Signal renderTune(const std::filesystem::path& file, double tailSeconds,
                                double* loopSeconds) {
  Tune tune = readTune(file);
  addAccompaniment(tune);
  const double beatSeconds = 60.0 / tune.bpm;
  for (auto& note : tune.notes) {
    note.start *= beatSeconds;
    note.duration *= beatSeconds;
  }
  tools::sound::GeneralMidi midi;
  midi.program(0, tune.melodyProgram);
  midi.program(1, tune.harpProgram);
  midi.program(2, tune.bassProgram);
  *loopSeconds = tune.beats * beatSeconds;
  return midi.render(tune.notes, *loopSeconds + tailSeconds);
}

// The menu's tune: the tail (the notes still ringing after the last bar) is laid over the
// first bars, so the loop is exactly as long as the tune and joins without a click.
tools::sound::Signal menuLoop(const std::filesystem::path& file) {
  double loopSeconds = 0;
  tools::sound::Signal full = renderTune(file, 4, &loopSeconds);
  const size_t loop = tools::sound::sampleAt(loopSeconds);
  tools::sound::Signal out;
  out.samples.assign(full.samples.begin(), full.samples.begin() + loop);
  for (size_t i = loop; i < full.size(); ++i) out[i - loop] += full[i];

  // The join must be no rougher than the tune itself: compare the step across it with the
  // largest step between neighbouring samples inside.
  double largestStep = 0;
  for (size_t i = 1; i < out.size(); ++i)
    largestStep = std::max(largestStep, double(std::fabs(out[i] - out[i - 1])));
  if (std::fabs(out[0] - out[out.size() - 1]) > largestStep)
    tools::fail("menu tune: the loop clicks");
  return out;
}

// The lullaby plays once: its last chord rings out and fades over the tail.
tools::sound::Signal lullaby(const std::filesystem::path& file) {
  constexpr double kTailSeconds = 5;
  double seconds = 0;
  tools::sound::Signal out = renderTune(file, kTailSeconds, &seconds);
  const size_t fadeFrom = tools::sound::sampleAt(seconds), end = out.size();
  for (size_t i = fadeFrom; i < end; ++i) {
    const double left = double(end - i) / double(end - fadeFrom);
    out[i] = static_cast<float>(out[i] * left * left);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const auto art = manifest.args().art / "shell";
  tools::sound::Signal menu = menuLoop(art / "menu_tune.txt");
  tools::sound::normalizePeak(menu, -3);
  tools::sound::writeMp3(manifest.output("assets/audio/fx/menu.mp3"), menu, 128);
  // Softer than the menu's tune: it plays for a child falling asleep.
  tools::sound::Signal rest = lullaby(art / "lullaby_tune.txt");
  tools::sound::normalizePeak(rest, -6);
  tools::sound::writeMp3(manifest.output("assets/audio/fx/lullaby.mp3"), rest, 128);
  manifest.commit();
  return 0;
}
