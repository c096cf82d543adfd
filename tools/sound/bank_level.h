// The level of the cat bank, for effects that play beside its meows: the loudness and
// peak limit that art/sound/note_samples.txt gives the note banks, as a sample's finish.
#pragma once

#include <filesystem>

#include "tools/sound/levels.h"

namespace tools::sound {

// `art` is the art folder of the generator's command line.
Finish bankLevelFinish(const std::filesystem::path& art, double fadeInMs, double fadeOutMs);

}  // namespace tools::sound
