// A picture's size from the first bytes of its file, without decoding it: the IHDR of a
// PNG, the first frame header of a JPEG. What the app lays out before a picture is drawn
// (and the tests' metrics) needs no more.
#pragma once

#include <optional>
#include <string_view>

namespace engine::formats {

struct PictureSize {
  int width = 0, height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The size in a PNG or JPEG header, or nothing for other bytes or a header cut short.
std::optional<PictureSize> pictureSizeOf(std::string_view bytes);

}  // namespace engine::formats
