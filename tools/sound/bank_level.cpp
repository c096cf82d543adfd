/*
 * Reads the note banks' parameter file on each call and joins its loudness and peak limit to the
 * caller's two fade times.
 */
#include "tools/sound/bank_level.h"

#include "tools/sound/params.h"

namespace tools::sound {

Finish bankLevelFinish(const std::filesystem::path& art, double fadeInMs, double fadeOutMs) {
  const Params bank = Params::load(art / "sound" / "note_samples.txt");
  return Finish{.fadeInMs = fadeInMs,
                .fadeOutMs = fadeOutMs,
                .loudnessDbfs = bank.number("loudness_dbfs"),
                .peakDbfs = bank.number("peak_dbfs")};
}

}  // namespace tools::sound
