// MP3 encoding with libmp3lame: mono, 44100 Hz, constant bit rate, with the LAME "Info"
// header that records the encoder delay and padding, so a gapless decoder (libmpg123, as
// SDL_mixer uses it) returns exactly the encoded samples, with no silence in front.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/sound/signal.h"

namespace tools::sound {

std::vector<uint8_t> encodeMp3(const Signal& s, int kbps = 96);

// Encodes and writes the file; stops the build when it cannot be written.
void writeMp3(const std::filesystem::path& file, const Signal& s, int kbps = 96);

}  // namespace tools::sound
