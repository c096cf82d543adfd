// The star chimes that the Galaxy and Magic Town share: five notes of one pentatonic
// scale (G5 A5 C6 D6 E6), so that any path a child draws from star to star sounds like a
// tune, and "grande", the sparkle of a star being born (a quick run up the same scale
// that rings out on a high chord). Levels follow the cat bank's loudness.
#include <string>

#include "tools/common/generator.h"
#include "tools/sound/bank_level.h"
#include "tools/sound/chime.h"
#include "tools/sound/mp3.h"
#include "tools/sound/notes.h"

namespace snd = tools::sound;

namespace {

// The scale, low to high: star_1 is the lowest.
constexpr int kStarKeys[] = {79, 81, 84, 86, 88};  // G5 A5 C6 D6 E6
constexpr double kChimeSeconds = 1.3;

snd::Signal starChime(int key) {
  return snd::chime(snd::frequencyOfKey(key), kChimeSeconds, snd::starPartials());
}

// Eight chimes running up the scale, 55 ms apart, then the top three ring together.
snd::Signal grande() {
  const int run[] = {79, 81, 84, 86, 88, 91, 93, 96};
  snd::Signal out(0.01);
  double at = 0;
  for (int key : run) {
    snd::Signal note = snd::chime(snd::frequencyOfKey(key), 0.6, snd::starPartials());
    snd::mixInto(out, note, at, 0.55);
    at += 0.055;
  }
  for (int key : {84, 88, 91}) {
    snd::mixInto(out, snd::chime(snd::frequencyOfKey(key), 1.2, snd::starPartials()), at, 0.4);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  // The level of the cat bank, so a chime is as loud as the meows it plays beside.
  // The chime's own onset is its fade in.
  const snd::Finish finish = snd::bankLevelFinish(manifest.args().art, 0, 30);
  for (int i = 0; i < 5; ++i) {
    snd::Signal s = starChime(kStarKeys[i]);
    snd::finishSample(s, finish);
    snd::writeMp3(manifest.output("assets/audio/magic/star_" + std::to_string(i + 1) + ".mp3"), s);
  }
  snd::Signal g = grande();
  snd::finishSample(g, finish);
  snd::writeMp3(manifest.output("assets/audio/magic/grande.mp3"), g);
  manifest.commit();
  return 0;
}
