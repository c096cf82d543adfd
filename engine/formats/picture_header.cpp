/*
 * Tells a PNG by its signature and a JPEG by its start marker, then reads the size from big-endian
 * header fields: at fixed offsets in a PNG, by walking the segments to the first frame header in a
 * JPEG.
 */
#include "engine/formats/picture_header.h"

namespace engine::formats {
namespace {

unsigned byteAt(std::string_view b, size_t i) {
  return static_cast<unsigned char>(b[i]);
}
unsigned be16(std::string_view b, size_t i) {
  return byteAt(b, i) << 8 | byteAt(b, i + 1);
}
unsigned be32(std::string_view b, size_t i) {
  return be16(b, i) << 16 | be16(b, i + 2);
}

}  // namespace

std::optional<PictureSize> pictureSizeOf(std::string_view b) {
  static constexpr std::string_view png = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 24 && b.substr(0, 8) == png) {
    const unsigned w = be32(b, 16), h = be32(b, 20);
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;  // not a PNG's size
    return PictureSize{int(w), int(h)};
  }
  if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return std::nullopt;
  size_t i = 2;
  // The furthest byte read below is i + 8, the low byte of the width.
  while (i + 9 < b.size()) {
    if (byteAt(b, i) != 0xFF) return std::nullopt;
    unsigned marker = byteAt(b, i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // C4, C8 and CC lie in the frame range but do not start a frame.
    bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return PictureSize{int(be16(b, i + 7)), int(be16(b, i + 5))};
    // A segment's length counts its own two bytes but not the marker's, hence the extra 2.
    i += 2 + be16(b, i + 2);
  }
  return std::nullopt;
}

}  // namespace engine::formats
