// The piano stage's effect sounds: a rising and a falling boing for the walking mushroom,
// a bleat for the sheep's jump, a chirp for the bird and a soft horn for the bouncing
// mushroom. Synthesised (the horn rendered from General MIDI), deterministic, each with a
// soft start and end and a peak of -1 dBFS.
#include <cmath>
#include <string>

#include "tools/common/generator.h"
#include "tools/sound/filters.h"
#include "tools/sound/fluid.h"
#include "tools/sound/formants.h"
#include "tools/sound/levels.h"
#include "tools/sound/mp3.h"
#include "tools/sound/signal.h"
#include "tools/sound/synth.h"

namespace snd = tools::sound;

namespace {

// A boing: a round tone whose pitch swings about a glide, like a spring let go.
snd::Signal boing(double fromHz, double toHz, double seconds) {
  std::vector<std::pair<double, double>> pitch;
  const int steps = 40;
  for (int i = 0; i <= steps; ++i) {
    const double t = seconds * i / steps;
    const double glide = fromHz * std::pow(toHz / fromHz, t / seconds);
    const double wobble = 1 + 0.18 * std::exp(-4 * t / seconds) * std::sin(2 * M_PI * 11 * t);
    pitch.emplace_back(t, glide * wobble);
  }
  snd::Signal tone = snd::harmonics(seconds, snd::Curve(pitch), {1.0, 0.35, 0.12});
  snd::shape(tone, snd::Curve::adsr(0.004, 0.08, 0.6, seconds * 0.6, seconds * 0.4));
  return tone;
}

// "Baa": a buzzy source with a fast bleating vibrato, through an "e" gliding to "a".
snd::Signal bleat() {
  const double seconds = 0.75;
  snd::Signal source = snd::oscillator(snd::Wave::saw, seconds,
                                       snd::Curve{{0, 330}, {0.15, 360}, {0.75, 300}}, 22, 70);
  const snd::VowelPath path = {{0.0, snd::Vowel::named('e').scaled(1.15)},
                               {0.25, snd::Vowel::named('a').scaled(1.15)},
                               {0.75, snd::Vowel::named('a').scaled(1.1)}};
  snd::Signal voice = snd::formantFilter(source, path);
  snd::shape(voice, snd::Curve::adsr(0.03, 0.1, 0.8, 0.5, 0.25));
  return voice;
}

// Three quick rising whistles, the last one longer: a small bird's chirp.
snd::Signal chirp() {
  snd::Signal out(0.05);
  const double starts[] = {0.0, 0.13, 0.26};
  const double lengths[] = {0.08, 0.08, 0.16};
  for (int i = 0; i < 3; ++i) {
    const double len = lengths[i];
    snd::Signal note = snd::oscillator(
        snd::Wave::sine, len, snd::Curve{{0, 2600}, {len * 0.7, 4200}, {len, 3800}}, 30, 40);
    snd::shape(note, snd::Curve::adsr(0.005, 0.02, 0.7, len * 0.6, len * 0.4));
    snd::mixInto(out, note, starts[i]);
  }
  return out;
}

// A soft horn: a short French horn fifth from the General MIDI set.
snd::Signal horn() {
  snd::GeneralMidi midi;
  midi.program(0, 60);  // French horn
  snd::Signal s = midi.render({{0.0, 0.45, 55, 100, 0}, {0.0, 0.45, 62, 80, 0}}, 0.8);
  snd::trimLeadingSilence(s);
  return s;
}

void finish(snd::Signal& s) {
  snd::fadeIn(s, 3);
  snd::fadeOut(s, 20);
  snd::normalizePeak(s, -1);
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  struct Effect {
    const char* path;
    snd::Signal (*make)();
  };
  const Effect effects[] = {
      {"assets/audio/fx/mushroom_up.mp3", [] { return boing(180, 620, 0.55); }},
      {"assets/audio/fx/mushroom_down.mp3", [] { return boing(560, 150, 0.55); }},
      {"assets/audio/fx/sheep_jump.mp3", bleat},
      {"assets/audio/fx/fx_pajaro.mp3", chirp},
      {"assets/audio/fx/horn.mp3", horn},
  };
  for (const Effect& effect : effects) {
    snd::Signal s = effect.make();
    finish(s);
    snd::writeMp3(manifest.output(effect.path), s);
  }
  manifest.commit();
  return 0;
}
