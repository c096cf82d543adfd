// Whether an MP3 file is whole, told from the Info (or Xing) frame that LAME writes at its
// start: the length of its music, the CRC-16 of its frames and of that frame itself. A
// truncated or corrupt sound still decodes as far as it goes, so only this tells it.
#pragma once

#include <string>
#include <string_view>

namespace engine::formats {

// What is wrong with the file, in plain words ("truncated: 6582 of 13165 bytes"); empty
// when it is whole, or when it carries no Info frame to tell by.
std::string mp3Damage(std::string_view file);

}  // namespace engine::formats
