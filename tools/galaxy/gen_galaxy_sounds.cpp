// The Galaxy's effects, synthesised, each saying what it does:
//   speed       a rising whoosh with a jet's climbing whine: the sky rushes
//   stop        a tone winding down, like a toy running out: the sky stops
//   play        the same tone winding up, and a bright chime: the sky moves again
//   crecer      three bubbles rising in pitch: the stars grow
//   decrecer    three bubbles falling: the stars shrink
//   meteoritos  a shower of falling whistles over a soft rush of air
// Levels follow the cat bank's loudness, as the star chimes do.
#include <cmath>

#include "tools/common/generator.h"
#include "tools/common/lcg.h"
#include "tools/sound/bank_level.h"
#include "tools/sound/chime.h"
#include "tools/sound/filters.h"
#include "tools/sound/levels.h"
#include "tools/sound/mp3.h"
#include "tools/sound/notes.h"
#include "tools/sound/synth.h"

namespace snd = tools::sound;

namespace {

snd::Signal speed() {
  const double seconds = 1.6;
  snd::Signal air =
      snd::whoosh(snd::Curve{{0, 300}, {0.9, 2600}, {1.6, 1800}},
                  snd::Curve{{0, 0.35}, {0.25, 0.6}, {0.9, 1}, {1.6, 0}}, seconds, 1.4, 11);
  snd::Signal whine = snd::glide(snd::Curve{{0, 220}, {1.0, 880}, {1.6, 990}},
                                 snd::Curve{{0, 0.2}, {0.2, 0.25}, {1.0, 0.35}, {1.6, 0}}, seconds,
                                 {1.0, 0.5, 0.25, 0.12});
  snd::mixInto(air, whine, 0, 0.5);
  return air;
}

// A wind-down (or wind-up): a round tone gliding an octave and a half, with a low-pass
// closing (or opening) over it.
snd::Signal windTone(double fromHz, double toHz) {
  const double seconds = 0.65;
  snd::Signal s = snd::glide(snd::Curve{{0, fromHz}, {seconds, toHz}},
                             snd::Curve{{0, 0.9}, {0.45, 1}, {seconds, 0}}, seconds,
                             {1.0, 0.6, 0.35, 0.2, 0.1});
  snd::sweep(s, snd::FilterType::lowpass, snd::Curve{{0, fromHz * 4}, {seconds, toHz * 4}});
  return s;
}

snd::Signal stop() {
  return windTone(660, 180);
}

snd::Signal play() {
  snd::Signal s = windTone(220, 700);
  snd::mixInto(s, snd::chime(snd::frequencyOfKey(84), 0.7, snd::starPartials()), 0.5, 0.6);
  return s;
}

// A bubble: a short sine whose pitch leaps up as it pops.
snd::Signal bubble(double hz) {
  const double seconds = 0.16;
  return snd::glide(snd::Curve{{0, hz}, {seconds, hz * 1.8}},
                    snd::Curve{{0, 0.5}, {0.008, 1}, {0.1, 0.6}, {seconds, 0}}, seconds,
                    {1.0, 0.15});
}

snd::Signal bubbles(const double (&hz)[3]) {
  snd::Signal out(0.05);
  for (int i = 0; i < 3; ++i) snd::mixInto(out, bubble(hz[i]), 0.13 * i);
  return out;
}

snd::Signal crecer() {
  return bubbles({392, 523, 784});  // G4 C5 G5: up
}

snd::Signal decrecer() {
  return bubbles({784, 523, 392});
}

// Thirty falling whistles at fixed pseudo-random times and pitches, over a rush of air.
snd::Signal meteoritos() {
  const double seconds = 2.4;
  snd::Signal out =
      snd::whoosh(snd::Curve{{0, 2500}, {seconds, 700}},
                  snd::Curve{{0, 0.3}, {0.3, 0.5}, {1.6, 0.4}, {seconds, 0}}, seconds, 0.9, 5);
  tools::Lcg random(12345);
  for (int i = 0; i < 30; ++i) {
    const double at = i == 0 ? 0 : random.next() * 1.7;  // the first one at once
    const double from = 1800 + random.next() * 1600, len = 0.25 + random.next() * 0.35;
    snd::Signal whistle =
        snd::glide(snd::Curve{{0, from}, {len, from * 0.45}},
                   snd::Curve{{0, 0}, {0.01, 1}, {len * 0.5, 0.5}, {len, 0}}, len, {1.0, 0.2});
    snd::mixInto(out, whistle, at, 0.25 + random.next() * 0.25);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const snd::Finish finish = snd::bankLevelFinish(manifest.args().art, 2, 25);
  struct Effect {
    const char* path;
    snd::Signal (*make)();
  };
  const Effect effects[] = {
      {"assets/audio/galaxy/speed.mp3", speed},
      {"assets/audio/galaxy/stop.mp3", stop},
      {"assets/audio/galaxy/play.mp3", play},
      {"assets/audio/galaxy/crecer.mp3", crecer},
      {"assets/audio/galaxy/decrecer.mp3", decrecer},
      {"assets/audio/galaxy/meteoritos.mp3", meteoritos},
  };
  for (const Effect& effect : effects) {
    snd::Signal s = effect.make();
    snd::finishSample(s, finish);
    snd::writeMp3(manifest.output(effect.path), s);
  }
  manifest.commit();
  return 0;
}
