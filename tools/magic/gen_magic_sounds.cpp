// Magic Town's effect sounds, each finished to the level of the cat bank with soft ends
// (the fire's crackle is a loop: no fades, its ends already meet).
#include <functional>
#include <string>
#include <vector>

#include "tools/common/generator.h"
#include "tools/magic/magic_effects.h"
#include "tools/sound/bank_level.h"
#include "tools/sound/levels.h"
#include "tools/sound/mp3.h"
#include "tools/sound/synth.h"

namespace snd = tools::sound;
namespace fx = tools::sound::magic;

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  struct Effect {
    std::string path;
    std::function<snd::Signal()> make;
    bool loop = false;
  };
  const std::string dir = "assets/audio/magic/";
  // clang-format off
  std::vector<Effect> effects = {
      {dir + "open_window1.mp3", [] { return fx::windowOpens({0.42, 55, 140, 1100, 1}); }},
      {dir + "open_window2.mp3", [] { return fx::windowOpens({0.5, 45, 110, 950, 2}); }},
      {dir + "open_window3.mp3", [] { return fx::windowOpens({0.36, 70, 170, 1300, 3}); }},
      {dir + "open_window4.mp3", [] { return fx::windowOpens({0.55, 40, 95, 850, 4}); }},
      {dir + "open_window5.mp3", [] { return fx::windowOpens({0.45, 60, 150, 1200, 5}); }},
      {dir + "close_window.mp3", fx::windowCloses},
      {dir + "open_door1.mp3", [] { return fx::doorOpens({0.8, 45, 100, 620, 21, 6}); }},
      {dir + "open_door2.mp3", [] { return fx::doorOpens({0.9, 55, 105, 560, 22, 6}); }},
      {dir + "open_door3.mp3", [] { return fx::doorOpens({0.7, 50, 110, 700, 23, 6}); }},
      {dir + "falling_pocima1.mp3", [] { return fx::fallingWhistle(2200, 700, 1.3); }},
      {dir + "falling_pocima2.mp3", [] { return fx::fallingWhistle(1900, 560, 1.3); }},
      {dir + "falling_cat1.mp3", [] { return fx::fallingCat(740); }},
      {dir + "falling_cat2.mp3", [] { return fx::fallingCat(620); }},
      {dir + "chupon1.mp3", [] { return fx::plungerPop(520); }},
      {dir + "chupon2.mp3", [] { return fx::plungerPop(440); }},
      {dir + "chupon_suelo1.mp3", [] { return fx::plungerSquelch(240, 31); }},
      {dir + "chupon_suelo2.mp3", [] { return fx::plungerSquelch(200, 32); }},
      {dir + "hoya_fx.mp3", [] { return fx::bubbling(1.6, 41); }},
      {dir + "chimenea.mp3", [] { return fx::fireLoop(4.0, 51); }, true},
      {dir + "mariposa.mp3", [] { return fx::flutter(61); }},
  };
  // clang-format on
  snd::Finish finish = snd::bankLevelFinish(manifest.args().art, 3, 20);
  for (const Effect& effect : effects) {
    snd::Signal s = effect.make();
    finish.loop = effect.loop;
    snd::finishSample(s, finish);
    snd::writeMp3(manifest.output(effect.path), s);
  }
  // The fire left alone dies down: the loop's own crackle at its level, fading over 3 s
  // (it takes over from the loop when nobody has touched the boiler for a while).
  snd::Signal dying = fx::fireLoop(4.0, 51);
  finish.loop = true;
  snd::finishSample(dying, finish);
  dying.samples.resize(snd::sampleAt(3.0));
  snd::shape(dying, snd::Curve({{0, 1}, {0.6, 0.8}, {3.0, 0}}));
  snd::writeMp3(manifest.output(dir + "chimenea_fin.mp3"), dying);
  manifest.commit();
  return 0;
}
