// The sounds of Magic Town's observatory flag and wizard towers, all made for a
// four-year-old: the storm tower rises with a little crackle ("rayos"), wakes with a soft
// orchestral "dun-dun-duuun" ("drama"), its wizard mumbles kindly ("mago") and sweeps the
// town away under thunder that rolls far off ("rayos_potentes"); the flame wizard rides
// the cloud with a whoosh and a harp ("mago_nube") and calls the giant cat, who answers
// with a big, friendly meow ("mago_gatozilla"); the observatory's banner flaps and
// twinkles. Levels follow the cat bank's loudness.
#include <string>

#include "tools/common/generator.h"
#include "tools/magic-spells/spell_voices.h"
#include "tools/sound/bank_level.h"
#include "tools/sound/chime.h"
#include "tools/sound/filters.h"
#include "tools/sound/fluid.h"
#include "tools/sound/levels.h"
#include "tools/sound/meow.h"
#include "tools/sound/mp3.h"
#include "tools/sound/notes.h"

namespace snd = tools::sound;
using tools::magic_spells::Syllable;

namespace {

constexpr double kWizardHz = 150;  // a warm, low, grandfatherly voice
constexpr double kBankHeadroomDb = 2.5;

// The storm tower rising: a crackle over a faint roll, ending on a sparkle.
snd::Signal towerCrackle() {
  using namespace tools::magic_spells;
  snd::Signal s = crackle(0.9, 22, 11);
  snd::mixInto(s, rumble(1.5, 0.15, 12), 0, 0.5);
  snd::mixInto(s, twinkle({84, 88, 91}, 0.07, 0.7), 0.65, 0.25);
  return s;
}

// The sweep: crackles, then thunder that rolls softly away while the town's sparkle
// runs down the scale.
snd::Signal sweepThunder() {
  using namespace tools::magic_spells;
  snd::Signal s = crackle(1.2, 34, 21);
  snd::mixInto(s, rumble(3.0, 0.35, 22), 0, 0.9);
  snd::mixInto(s, rumble(2.2, 0.5, 23), 0.8, 0.6);
  snd::mixInto(s, twinkle({96, 93, 91, 88, 84, 81, 79}, 0.09, 0.8), 1.1, 0.22);
  return s;
}

// The red sky: strings and a horn, soft, "dun-dun-duuun", over a timpani roll.
snd::Signal drama(snd::GeneralMidi& midi) {
  midi.program(0, 48);  // string ensemble
  midi.program(1, 60);  // French horn
  midi.program(2, 47);  // timpani
  std::vector<snd::MidiNote> notes;
  auto chord = [&](double at, double held, std::initializer_list<int> keys, int velocity) {
    for (int key : keys) notes.push_back({at, held, key, velocity, 0});
    notes.push_back({at, held, *keys.begin() + 12, velocity - 10, 1});
  };
  chord(0.0, 0.26, {55, 62}, 82);
  chord(0.34, 0.26, {55, 62}, 82);
  chord(0.68, 1.5, {51, 58, 63}, 88);
  for (double at : {0.0, 0.34}) notes.push_back({at, 0.3, 43, 70, 2});
  for (int k = 0; k < 12; ++k) notes.push_back({0.68 + k * 0.07, 0.1, 39, 40 + 3 * k, 2});
  return midi.render(notes, 2.6);
}

// The storm wizard, kindly explaining his spell, ending with a chuckle.
snd::Signal wizardTalk() {
  const std::vector<Syllable> talk{
      {'u', 0.22, 1.0, 1.1},   {'o', 0.20, 1.15, 1.0},  {'a', 0.18, 1.05, 1.2},
      {'a', 0.22, 1.2, 1.05},  {'e', 0.18, 1.0, 1.12},  {'a', 0.28, 1.15, 0.95},
      {'o', 0.20, 1.0, 1.15},  {'i', 0.20, 1.22, 1.1},  {'a', 0.34, 1.1, 0.85},
      {'o', 0.16, 1.32, 1.22}, {'o', 0.28, 1.22, 0.95},
  };
  return tools::magic_spells::mumble(talk, kWizardHz, 31);
}

// Up onto the cloud: a rising whoosh, a harp running up and a delighted "wheee".
snd::Signal cloudRide() {
  snd::Signal s = snd::whoosh({{0, 300}, {1.1, 2400}, {2.0, 900}},
                              {{0, 0}, {0.004, 0.5}, {0.9, 1}, {2.0, 0}}, 2.0, 2.0, 41);
  const std::vector<int> harp{72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
  snd::mixInto(s, tools::magic_spells::twinkle(harp, 0.045, 0.7), 0, 0.5);
  snd::mixInto(s, tools::magic_spells::mumble({{'i', 0.7, 1.3, 1.9}}, kWizardHz, 42), 0.5, 0.6);
  return s;
}

// The giant-cat spell: "a-bra-ca", a shimmer climbing up, and the big cat's friendly meow.
snd::Signal giantCatSpell() {
  const std::vector<Syllable> spell{
      {'a', 0.18, 1.0, 1.1}, {'a', 0.2, 1.15, 1.25}, {'a', 0.3, 1.3, 1.45}};
  snd::Signal s = tools::magic_spells::mumble(spell, kWizardHz, 51);
  snd::mixInto(s, tools::magic_spells::twinkle({84, 86, 88, 91, 93, 96}, 0.06, 0.8), 0.55, 0.3);
  snd::MeowShape big;
  big.seconds = 1.2;
  big.formantScale = 1.2;  // a big cat's mouth, still a kitten's voice
  big.seed = 52;
  snd::Signal meow = snd::meow(big, snd::frequencyOfKey(58));
  snd::normalizePeak(meow, 0);
  snd::mixInto(s, meow, 1.0, 0.8);
  return s;
}

// A building rising: two soft bells, a fifth apart, going up.
snd::Signal buildingChime() {
  return tools::magic_spells::twinkle({79, 84}, 0.11, 1.1);
}

// The town collapsing into dust: a warm, low whoosh that swells and settles.
snd::Signal collapseWhoosh() {
  snd::Signal s =
      snd::whoosh({{0, 180}, {0.9, 520}, {2.4, 140}},
                  {{0, 0}, {0.005, 0.35}, {0.8, 1}, {1.6, 0.6}, {2.4, 0}}, 2.4, 1.2, 71);
  snd::filter(s, snd::FilterType::lowpass, 1600);
  snd::mixInto(s, tools::magic_spells::rumble(2.2, 0.6, 72), 0, 0.35);
  return s;
}

// The observatory's banner: a flap in the wind and a twinkle, two ways.
snd::Signal bannerFlap(int variant) {
  snd::Signal s =
      tools::magic_spells::flutter(variant == 1 ? 0.7 : 0.6, variant == 1 ? 11 : 14, 60 + variant);
  const std::vector<int> up{88, 91, 96}, down{96, 93, 88};
  snd::mixInto(s, tools::magic_spells::twinkle(variant == 1 ? up : down, 0.06, 0.6), 0.04, 0.6);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  // As loud as the meows heard beside them: the cat bank is set to `loudness_dbfs` and then
  // comes down as a whole to keep its loudest note's peak, about 2.5 dB in all.
  snd::Finish finish = snd::bankLevelFinish(manifest.args().art, 2, 30);
  finish.loudnessDbfs -= kBankHeadroomDb;
  const auto write = [&](const std::string& name, snd::Signal s) {
    snd::trimLeadingSilence(s);
    snd::finishSample(s, finish);
    snd::writeMp3(manifest.output("assets/audio/magic/" + name), s);
  };
  snd::GeneralMidi midi;
  write("rayos1_fx.mp3", towerCrackle());
  write("rayos2_fx.mp3", sweepThunder());
  write("drama.mp3", drama(midi));
  write("mago_talk.mp3", wizardTalk());
  write("mago_nube.mp3", cloudRide());
  write("mago_gatozila.mp3", giantCatSpell());
  write("bandera_observatorio1.mp3", bannerFlap(1));
  write("bandera_observatorio2.mp3", bannerFlap(2));
  write("edificio.mp3", buildingChime());
  // The giant cat: a padded step for each half of its stride, a "mrrp" as it sits down to
  // beg, a yawn a moment before (the hint that the town is about to go), and the whoosh.
  write("paso_gigante1.mp3", tools::magic_spells::padStep(62, 81));
  write("paso_gigante2.mp3", tools::magic_spells::padStep(55, 82));
  write("gatozilla_mrrp.mp3", tools::magic_spells::mrrp(snd::frequencyOfKey(58), 83));
  write("gatozilla_bostezo.mp3",
        tools::magic_spells::yawn(snd::frequencyOfKey(62), snd::frequencyOfKey(53), 84));
  write("derrumbe.mp3", collapseWhoosh());
  manifest.commit();
  return 0;
}
