// The Kitty Room's effects and television tunes. Each effect says what it is: a dial
// telephone rings (softly), cloth puffs, wood knocks, the wind blows past the window, the clock
// ticks on wood blocks and chimes, milk is gulped, a ball bounces, a chair scrapes, a switch
// clicks, an owl hoots, a mouse squeaks, the flower whistles, claws scratch. The sounds of the
// mouse's night trip and of the telephone are timed to what the room shows (the trap snaps as the
// mouse arrives, 2.6 s after the tap; the telephone rings as it shakes, at once and 2.8 s later).
// Every effect is set to the loudness of the cat bank with its peak under -1 dBFS; the tunes loop
// without a seam.
#include <cmath>
#include <string>
#include <vector>

#include "tools/common/generator.h"
#include "tools/sound/sound.h"

namespace snd = tools::sound;

namespace {

using snd::Curve;
using snd::FilterType;
using snd::Signal;
using snd::Wave;

// --- building blocks ---

// A mouse's squeak: a thin whistle that slides from `fromHz` to `toHz`.
Signal squeak(double fromHz, double toHz, double seconds) {
  Signal s =
      snd::harmonics(seconds, Curve{{0, fromHz}, {seconds * 0.7, toHz}, {seconds, toHz * 0.96}},
                     {1.0, 0.25, 0.08});
  snd::shape(s, Curve::adsr(0.008, 0.02, 0.8, seconds * 0.7, seconds * 0.3));
  return s;
}

// A short burst of noise through a band: clicks, taps, rustles, scratches.
Signal burst(double seconds, double hz, double q, uint32_t seed, double attack = 0.001) {
  Signal s = snd::whiteNoise(seconds, seed);
  snd::filter(s, FilterType::bandpass, hz, q);
  snd::shape(s, Curve{{0, 0}, {attack, 1}, {seconds, 0}});
  return s;
}

// A soft thump with a falling pitch: a ball on the floor, a box set down, a gulp.
Signal thump(double fromHz, double toHz, double seconds) {
  Signal s = snd::oscillator(Wave::sine, seconds, Curve{{0, fromHz}, {seconds, toHz}});
  snd::shape(s, Curve{{0, 0}, {0.004, 1}, {seconds, 0}});
  return s;
}

// A struck bell: a few inharmonic partials that ring away.
Signal bell(double hz, double seconds, double brightness = 0.5) {
  Signal s(seconds);
  const double ratios[] = {1.0, 2.0, 2.76, 5.4};
  const double gains[] = {1.0, 0.5 * brightness + 0.2, 0.4 * brightness, 0.2 * brightness};
  for (int k = 0; k < 4; ++k) {
    Signal partial = snd::oscillator(Wave::sine, seconds, Curve(hz * ratios[k]));
    snd::shape(partial, Curve{{0, 0}, {0.002, gains[k]}, {seconds, 0}});
    snd::mixInto(s, partial);
  }
  return s;
}

// Little steps on tiptoe, `count` of them over `seconds`.
Signal tiptoes(double seconds, int count, uint32_t seed) {
  Signal s(seconds);
  for (int i = 0; i < count; ++i) {
    Signal step = burst(0.05, 1800 + 300 * (i % 2), 3, seed + i);
    snd::mixInto(step, thump(220, 160, 0.05), 0, 0.5);
    snd::mixInto(s, step, i * seconds / count, 0.5);
  }
  return s;
}

Signal hoot(double hz, double seconds) {
  Signal source = snd::harmonics(seconds, Curve{{0, hz * 0.94}, {0.06, hz}, {seconds, hz * 0.9}},
                                 {1.0, 0.18, 0.05});
  Signal breath = snd::pinkNoise(seconds, 11);
  snd::filter(breath, FilterType::lowpass, 900);
  snd::mixInto(source, breath, 0, 0.08);
  snd::shape(source, Curve::adsr(0.04, 0.06, 0.85, seconds * 0.6, seconds * 0.4));
  return source;
}

// --- the effects ---

Signal milk() {  // three gulps and a happy "ah"
  Signal s(0.1);
  for (int i = 0; i < 3; ++i) {
    Signal gulp = thump(420, 170, 0.16);
    snd::mixInto(gulp, burst(0.12, 500, 1.5, 20 + i, 0.01), 0, 0.25);
    snd::mixInto(s, gulp, i * 0.3);
  }
  Signal ah = snd::formantFilter(
      snd::oscillator(Wave::saw, 0.4, Curve{{0, 520}, {0.4, 440}}),
      {{0.0, snd::Vowel::named('a').scaled(1.4)}, {0.4, snd::Vowel::named('a').scaled(1.3)}});
  snd::shape(ah, Curve::adsr(0.03, 0.05, 0.8, 0.25, 0.15));
  snd::mixInto(s, ah, 0.95, 0.6);
  return s;
}

Signal owl() {  // hoo, hoo-hoo
  Signal s(0.1);
  snd::mixInto(s, hoot(400, 0.4), 0);
  snd::mixInto(s, hoot(430, 0.18), 0.55);
  snd::mixInto(s, hoot(400, 0.5), 0.78);
  return s;
}

Signal owlFlap() {  // wing beats, then a short hoot
  Signal s(0.1);
  for (int i = 0; i < 6; ++i) snd::mixInto(s, burst(0.1, 650, 1.2, 40 + i, 0.02), i * 0.15, 0.9);
  snd::mixInto(s, hoot(440, 0.3), 0.9, 0.8);
  return s;
}

Signal mouseHappy() {  // quick rising squeaks: cheese!
  Signal s(0.05);
  snd::mixInto(s, squeak(2600, 3600, 0.09), 0);
  snd::mixInto(s, squeak(2800, 3900, 0.09), 0.14);
  snd::mixInto(s, squeak(3000, 4300, 0.14), 0.28);
  snd::mixInto(s, tiptoes(0.9, 9, 50), 0.45, 0.6);
  return s;
}

Signal mouseSad() {  // squeaks that fall: no cheese left
  Signal s(0.05);
  snd::mixInto(s, squeak(3600, 3000, 0.12), 0);
  snd::mixInto(s, squeak(3300, 2500, 0.22), 0.2);
  snd::mixInto(s, tiptoes(0.9, 9, 60), 0.5, 0.6);
  return s;
}

Signal mouseNightCheese() {  // creeping up, the trap snaps as it arrives, a startled squeak
  Signal s = tiptoes(2.6, 12, 70);
  Signal snap = burst(0.09, 2500, 0.8, 77, 0.0005);
  snd::mixInto(snap, thump(300, 90, 0.12), 0, 0.8);
  snd::mixInto(s, snap, 2.6, 1.6);
  snd::mixInto(s, squeak(3200, 4600, 0.2), 2.72);
  return s;
}

Signal mouseNightNoCheese() {  // creeping up, sniffing the empty trap, a little sigh
  Signal s = tiptoes(2.6, 12, 80);
  for (int i = 0; i < 4; ++i)
    snd::mixInto(s, burst(0.07, 4200, 2, 90 + i, 0.01), 2.6 + i * 0.12, 0.5);
  snd::mixInto(s, squeak(3000, 2300, 0.3), 3.15);
  return s;
}

Signal wool() {  // a soft squashy boing
  Signal s = snd::harmonics(0.45, Curve{{0, 260}, {0.08, 190}, {0.45, 210}}, {1.0, 0.3});
  snd::shape(s, Curve::adsr(0.005, 0.1, 0.5, 0.25, 0.2));
  snd::mixInto(s, burst(0.25, 900, 0.7, 100, 0.02), 0, 0.3);
  return s;
}

Signal clockChime(
    snd::GeneralMidi& gm) {  // the hands whirl: tick-tock faster and slower, then a ding
  std::vector<snd::MidiNote> notes;
  double t = 0, gap = 0.2;
  for (int i = 0; t < 2.9; ++i) {
    notes.push_back({t, 0.1, i % 2 ? 77 : 76, 100, 9});  // low and high wood block
    t += gap;
    gap = i < 8 ? std::max(0.09, gap * 0.85) : gap * 1.12;
  }
  Signal s = gm.render(notes, 3.1);
  snd::trimLeadingSilence(s);
  snd::mixInto(s, bell(1320, 1.2, 0.6), 3.0, 0.5);
  return s;
}

Signal boxDay() {  // the box rocks: a thud each way and something rattling inside
  Signal s(0.1);
  for (int i = 0; i < 6; ++i) {
    snd::mixInto(s, thump(170, 90, 0.14), i * 0.24, 0.9);
    snd::mixInto(s, burst(0.05, 1500, 2, 110 + i), i * 0.24 + 0.1, 0.4);
  }
  return s;
}

Signal boxNight() {  // a creaking lid, and two curious eyes blink
  const double seconds = 1.8;
  Signal creak = snd::oscillator(Wave::saw, seconds, Curve{{0, 95}, {seconds, 130}}, 17, 60);
  snd::filter(creak, FilterType::bandpass, 900, 3);
  snd::shape(creak, Curve{{0, 0}, {0.005, 0.6}, {1.2, 1}, {seconds, 0}});
  Signal s = creak;
  snd::mixInto(s, bell(1760, 0.3, 0.2), 1.85, 0.35);
  snd::mixInto(s, bell(2093, 0.3, 0.2), 2.05, 0.35);
  return s;
}

Signal sparkleUp(const std::vector<double>& notesHz) {  // a magic glittering run
  Signal s(0.05);
  for (size_t i = 0; i < notesHz.size(); ++i)
    snd::mixInto(s, bell(notesHz[i], 0.7, 0.3), i * 0.07, 0.6);
  Signal shimmer = snd::whiteNoise(0.6, 120);
  snd::filter(shimmer, FilterType::highpass, 6000);
  snd::shape(shimmer, Curve{{0, 0}, {0.1, 0.2}, {0.6, 0}});
  snd::mixInto(s, shimmer, 0, 0.3);
  return s;
}

Signal pictureTaDa(snd::GeneralMidi& gm) {  // a glockenspiel "ta-da"
  gm.program(0, 9);
  Signal s = gm.render({{0.0, 0.12, 84, 100, 0},
                        {0.1, 0.12, 88, 100, 0},
                        {0.2, 0.12, 91, 100, 0},
                        {0.3, 0.8, 96, 110, 0},
                        {0.3, 0.8, 91, 80, 0}},
                       1.4);
  snd::trimLeadingSilence(s);
  return s;
}

Signal chairScrape() {  // wooden legs dragged across the floor
  const double seconds = 0.7;
  Signal grind =
      snd::oscillator(Wave::saw, seconds, Curve{{0, 150}, {0.3, 190}, {seconds, 160}}, 31, 120);
  Signal grit = snd::whiteNoise(seconds, 130);
  snd::mixInto(grind, grit, 0, 0.6);
  snd::sweep(grind, FilterType::bandpass, Curve{{0, 700}, {0.35, 1300}, {seconds, 900}}, 2.5);
  snd::shape(grind, Curve{{0, 0}, {0.03, 1}, {0.5, 0.8}, {seconds, 0}});
  return grind;
}

Signal whistle() {  // a slide whistle up and down as the flower spins
  Signal s = snd::oscillator(Wave::sine, 1.3,
                             Curve{{0, 880}, {0.45, 1760}, {0.8, 1320}, {1.3, 990}}, 6, 25);
  Signal breath = snd::whiteNoise(1.3, 140);
  snd::filter(breath, FilterType::bandpass, 1500, 1);
  snd::mixInto(s, breath, 0, 0.05);
  snd::shape(s, Curve::adsr(0.03, 0.1, 0.9, 1.0, 0.3));
  return s;
}

Signal ballBounce() {  // boing... boing, boing-boing
  Signal s(0.05);
  double t = 0, gap = 0.34, gain = 1;
  for (int i = 0; i < 5; ++i) {
    Signal b = snd::harmonics(0.18, Curve{{0, 330}, {0.04, 220}, {0.18, 200}}, {1.0, 0.4, 0.1});
    snd::shape(b, Curve{{0, 0}, {0.003, 1}, {0.18, 0}});
    snd::mixInto(b, thump(140, 70, 0.1), 0, 0.6);
    snd::mixInto(s, b, t, gain);
    t += gap;
    gap *= 0.7;
    gain *= 0.75;
  }
  return s;
}

Signal scratch() {  // claws raked down a sisal pad, five strokes
  Signal s(0.05);
  for (int i = 0; i < 5; ++i) {
    const double len = 0.22;
    Signal stroke = snd::whiteNoise(len, 150 + i);
    snd::sweep(stroke, FilterType::bandpass, Curve{{0, 2600}, {len, 4800}}, 1.5);
    Signal rasp = snd::oscillator(Wave::square, len, Curve(45), 0, 0);
    for (size_t k = 0; k < stroke.size(); ++k) stroke[k] *= 0.6f + 0.4f * rasp[k];
    snd::shape(stroke, Curve{{0, 0}, {0.02, 1}, {len * 0.8, 0.7}, {len, 0}});
    snd::mixInto(s, stroke, i * 0.28);
  }
  return s;
}

// Two rings, as the telephone shakes: a small round bell struck fast by its clapper, low
// and filtered soft, so that a parent hears it often without wincing.
Signal telephone() {
  Signal s(0.05);
  for (double start : {0.0, 2.8}) {
    Signal ring(1.4);
    for (int k = 0; k < 28; ++k) {
      const double hz = k % 2 ? 1175 : 1109;  // two bells a semitone apart, side by side
      snd::mixInto(ring, bell(hz, 0.35, 0.15), k * 0.045, k % 2 ? 0.8 : 1.0);
    }
    snd::filter(ring, FilterType::lowpass, 2600);
    snd::shape(ring, Curve{{0, 0}, {0.01, 1}, {1.15, 0.8}, {1.4, 0}});
    snd::mixInto(s, ring, start);
  }
  return s;
}

// A puff of fluff from cloth: a soft breath through a low band.
Signal puff() {
  Signal s = snd::pinkNoise(0.3, 170);
  snd::sweep(s, FilterType::bandpass, Curve{{0, 500}, {0.3, 900}}, 0.8);
  snd::shape(s, Curve{{0, 0}, {0.02, 1}, {0.08, 0.6}, {0.3, 0}});
  snd::mixInto(s, thump(180, 120, 0.08), 0, 0.4);
  return s;
}

// Knock knock on wood: two soft hollow taps.
Signal knock() {
  Signal s(0.05);
  for (int i = 0; i < 2; ++i) {
    Signal tap = thump(260, 200, 0.09);
    snd::filter(tap, FilterType::peak, 240, 3, 6);
    snd::mixInto(tap, burst(0.03, 1200, 2, 180 + i), 0, 0.25);
    snd::mixInto(s, tap, i * 0.16, i ? 0.8 : 1.0);
  }
  return s;
}

// The wind outside as a cloud floats by: a slow airy swell with a little chime.
Signal breeze() {
  Signal s = snd::pinkNoise(1.6, 190);
  snd::sweep(s, FilterType::bandpass, Curve{{0, 400}, {0.8, 900}, {1.6, 500}}, 1.2);
  snd::shape(s, Curve{{0, 0}, {0.004, 0.5}, {0.5, 1}, {1.1, 0.8}, {1.6, 0}});
  snd::mixInto(s, bell(1568, 0.8, 0.1), 0, 0.25);
  return s;
}

Signal lightSwitch() {  // click-clack
  Signal s = burst(0.03, 2600, 1.5, 160, 0.0005);
  snd::mixInto(s, thump(240, 120, 0.04), 0, 0.6);
  snd::mixInto(s, burst(0.03, 3400, 1.5, 161, 0.0005), 0.07, 0.7);
  return s;
}

Signal vaseMouse(bool twice) {  // a squeak from inside a hollow pot, and a "tonk"
  Signal s = thump(620, 560, 0.25);
  snd::filter(s, FilterType::peak, 620, 4, 6);
  snd::mixInto(s, squeak(2800, 3800, 0.12), 0.12);
  if (twice) {
    snd::mixInto(s, squeak(3600, 2900, 0.12), 0.34);
    snd::mixInto(s, squeak(3000, 4200, 0.16), 0.55);
  } else {
    snd::mixInto(s, squeak(3200, 4400, 0.2), 0.3);
  }
  return s;
}

void finish(Signal& s) {
  snd::finishSample(s);
}

Signal tune(snd::GeneralMidi& gm, const std::filesystem::path& file) {
  snd::NoteList list = snd::NoteList::load(file);
  Signal music = snd::render(gm, list, 1.5);
  snd::wrapLoop(music, list.seconds());
  snd::finishSample(music, {.loop = true});
  return music;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  snd::GeneralMidi gm;
  struct Made {
    const char* file;
    Signal sound;
  };
  std::vector<Made> effects;
  effects.push_back({"fx_leche.mp3", milk()});
  effects.push_back({"fx_owl.mp3", owl()});
  effects.push_back({"fx_owl2.mp3", owlFlap()});
  effects.push_back({"fx_raton_queso_dia.mp3", mouseHappy()});
  effects.push_back({"fx_raton_no_queso_dia.mp3", mouseSad()});
  effects.push_back({"fx_raton_queso_noche.mp3", mouseNightCheese()});
  effects.push_back({"fx_raton_no_queso_noche.mp3", mouseNightNoCheese()});
  effects.push_back({"fx_lana.mp3", wool()});
  effects.push_back({"fx_reloj.mp3", clockChime(gm)});
  effects.push_back({"fx_caja_dia.mp3", boxDay()});
  effects.push_back({"fx_caja_noche.mp3", boxNight()});
  effects.push_back({"fx_maceta.mp3", sparkleUp({1047, 1319, 1568, 2093, 2637})});
  effects.push_back({"fx_maceta2.mp3", sparkleUp({2637, 2093, 1760, 1568, 1319, 1760})});
  effects.push_back({"fx_cuadro.mp3", pictureTaDa(gm)});
  effects.push_back({"fx_silla.mp3", chairScrape()});
  effects.push_back({"whistle.mp3", whistle()});
  effects.push_back({"fx_ball.mp3", ballBounce()});
  effects.push_back({"fx_scratch.mp3", scratch()});
  effects.push_back({"fx_phone.mp3", telephone()});
  effects.push_back({"fx_puff.mp3", puff()});
  effects.push_back({"fx_knock.mp3", knock()});
  effects.push_back({"fx_nube.mp3", breeze()});
  effects.push_back({"fx_switch.mp3", lightSwitch()});
  effects.push_back({"fx_jarron_raton.mp3", vaseMouse(false)});
  effects.push_back({"fx_jarron_raton2.mp3", vaseMouse(true)});
  for (Made& made : effects) {
    finish(made.sound);
    snd::writeMp3(manifest.output(std::string("assets/audio/fx/") + made.file), made.sound);
  }
  const std::filesystem::path art = manifest.args().art / "purrbox";
  for (int n = 1; n <= 3; ++n) {
    Signal music = tune(gm, art / ("tv_tune_" + std::to_string(n) + ".txt"));
    snd::writeMp3(manifest.output("assets/audio/fx/fx_tvmusic" + std::to_string(n) + ".mp3"), music,
                  128);
  }
  manifest.commit();
  return 0;
}
