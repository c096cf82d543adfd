// A large picture (a sprite sheet, a room) kept compressed, as QOI tiles of 64 x 64
// pixels, so that the app holds a tenth of its decoded size and decodes only the part it
// draws (a sheet's frame is a dozen tiles, a fraction of a millisecond). The asset
// pipeline writes one beside every large PNG of a build tree (the `.tiles` file, the same
// pixels), where the PNG stays the picture that every tool reads; an installed resource
// folder holds the tiles alone.
//
// The file: "TBKTILE2", then width, height, the tile size, the source's hash (low 32 bits,
// high 32 bits) and the byte offset of each tile's QOI image (row by row, then one past the
// last), as 32-bit little-endian numbers, then the tiles. Straight (not premultiplied)
// alpha, as in the PNG. The hash is `sourceHash` of the PNG file the tiles were made with:
// the tiles stand for a PNG beside them only while its bytes still have that hash, however
// the folder was copied.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

class PictureTiles {
 public:
  static constexpr int kTile = 64;

  // The file for `rgba` (straight alpha, 4 bytes a pixel, rows `width` pixels apart), made
  // from the source file whose `sourceHash` is `source`.
  static std::string encode(const uint8_t* rgba, int width, int height, uint64_t source);
  // The hash of a source file's bytes (64-bit XXH3).
  static uint64_t sourceHash(const std::string& bytes);
  // The tiles of a file; nothing when it is not one, or not whole.
  static std::optional<PictureTiles> parse(std::string file);

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t source() const { return source_; }
  // The memory the compressed tiles take.
  int64_t bytes() const { return int64_t(file_.size()); }

  // Decodes the part (x, y, w, h), which lies inside the picture, into `argb`: 32-bit
  // 0xAARRGGBB pixels, `stride` pixels a row.
  void decode(int x, int y, int w, int h, uint32_t* argb, int stride) const;

 private:
  PictureTiles() = default;
  std::string file_;
  int width_ = 0, height_ = 0, columns_ = 0;
  uint64_t source_ = 0;
  std::vector<uint32_t> offsets_;  // into file_, one a tile and one past the last
};

}  // namespace engine::sdl
