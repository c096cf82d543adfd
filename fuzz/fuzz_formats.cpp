// Arbitrary bytes as a picture's header, a sound file and a tiled picture: reading them
// never crashes, hangs or reads past the bytes; a size read from a header is never
// negative, and tiles that parse decode any part inside them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/formats/mp3_check.h"
#include "engine/formats/picture_header.h"
#include "engine/formats/picture_tiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto s = formats::pictureSizeOf(bytes); s && (s->width < 0 || s->height < 0))
    std::abort();
  formats::mp3Damage(bytes);
  if (const auto tiles = sdl::PictureTiles::parse(bytes)) {
    const int w = std::min(tiles->width(), 80), h = std::min(tiles->height(), 80);
    std::vector<uint32_t> argb(size_t(w) * h);
    tiles->decode(tiles->width() - w, tiles->height() - h, w, h, argb.data(), w);
  }
  return 0;
}
