/*
 * Cuts a picture into separately compressed tiles and restores any rectangle of it by
 * decompressing just the tiles that rectangle touches. The encoder builds the tile data and its
 * offsets together, then puts a header and the offset table in front. Parsing checks that table
 * once and keeps the compressed bytes, so decoding can index tiles without checking offsets again.
 * Decoding changes no member and allocates its own pixels on each call.
 */
#include "engine/formats/picture_tiles.h"

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>

#include <xxhash.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr char kMagic[8] = {'T', 'B', 'K', 'T', 'I', 'L', 'E', '2'};
constexpr size_t kHeader = sizeof(kMagic) + 5 * 4;
// A QOI image of one pixel and nothing else is this long: header, one chunk, end marker.
constexpr size_t kSmallestQoi = 14 + 1 + 8;

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

uint32_t get32(const std::string& in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at + i])) << (8 * i);
  return v;
}

// Rounds up, so a partial tile at the edge counts: 100 pixels take (100 + 63) / 64 = 2 tiles.
int tilesAlong(int pixels) {
  return (pixels + PictureTiles::kTile - 1) / PictureTiles::kTile;
}

// QOI hands back buffers from malloc, so they must go to free, not delete.
struct Freed {
  void operator()(void* p) const { std::free(p); }
};

}  // namespace

uint64_t PictureTiles::sourceHash(const std::string& bytes) {
  return XXH3_64bits(bytes.data(), bytes.size());
}

// The result is an empty string when a tile cannot be encoded.
std::string PictureTiles::encode(const uint8_t* rgba, int width, int height, uint64_t source) {
  const int columns = tilesAlong(width), rows = tilesAlong(height);
  std::string tiles;
  std::vector<uint32_t> offsets;
  std::vector<uint8_t> tile(size_t(kTile) * kTile * 4);
  for (int ty = 0; ty < rows; ++ty) {
    for (int tx = 0; tx < columns; ++tx) {
      const int x0 = tx * kTile, y0 = ty * kTile;
      const int w = std::min(kTile, width - x0), h = std::min(kTile, height - y0);
      // Edge tiles may be smaller, and QOI takes no row stride, so rows are packed w pixels apart.
      // In a 100 x 70 picture the last tile is 36 x 6.
      for (int y = 0; y < h; ++y)
        std::memcpy(&tile[size_t(y) * w * 4], rgba + (size_t(y0 + y) * width + x0) * 4,
                    size_t(w) * 4);
      const qoi_desc desc{unsigned(w), unsigned(h), 4, QOI_SRGB};
      int length = 0;
      std::unique_ptr<void, Freed> qoi(qoi_encode(tile.data(), &desc, &length));
      if (!qoi) return {};
      // Offsets count from the first tile for now, since the table's length is not yet part of
      // them.
      offsets.push_back(uint32_t(tiles.size()));
      tiles.append(static_cast<const char*>(qoi.get()), size_t(length));
    }
  }
  offsets.push_back(uint32_t(tiles.size()));
  std::string out(kMagic, sizeof(kMagic));
  put32(out, uint32_t(width));
  put32(out, uint32_t(height));
  put32(out, kTile);
  put32(out, uint32_t(source));
  put32(out, uint32_t(source >> 32));
  // Makes the offsets count from the start of the file. Four tiles have five offsets, so the first
  // tile starts at 28 + 5 * 4 = 48.
  const uint32_t base = uint32_t(kHeader + offsets.size() * 4);
  for (uint32_t o : offsets) put32(out, base + o);
  return out + tiles;
}

std::optional<PictureTiles> PictureTiles::parse(std::string file) {
  if (file.size() < kHeader || std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0)
    return std::nullopt;
  PictureTiles t;
  t.width_ = int(get32(file, 8));
  t.height_ = int(get32(file, 12));
  // Stored sizes too big for an int turn negative and are refused here too. The upper limit keeps
  // the tile count to at most 256 x 256 before it sizes the table.
  if (get32(file, 16) != kTile || t.width_ <= 0 || t.height_ <= 0 || t.width_ > 16384 ||
      t.height_ > 16384)
    return std::nullopt;
  t.source_ = uint64_t(get32(file, 20)) | uint64_t(get32(file, 24)) << 32;
  t.columns_ = tilesAlong(t.width_);
  const size_t count = size_t(t.columns_) * tilesAlong(t.height_);
  // This must come before the table is read, as get32 does no bounds check.
  if (file.size() < kHeader + (count + 1) * 4) return std::nullopt;
  t.offsets_.resize(count + 1);
  for (size_t i = 0; i <= count; ++i) t.offsets_[i] = get32(file, kHeader + i * 4);
  // Every tile lies after the table, within the file, and holds at least a QOI image.
  if (t.offsets_.front() != kHeader + (count + 1) * 4 || t.offsets_.back() != file.size())
    return std::nullopt;
  // With both ends fixed above, rising offsets keep every tile inside the file. The difference is
  // unsigned, so the order is tested before the subtraction.
  for (size_t i = 0; i < count; ++i)
    if (t.offsets_[i + 1] < t.offsets_[i] || t.offsets_[i + 1] - t.offsets_[i] < kSmallestQoi)
      return std::nullopt;
  t.file_ = std::move(file);
  return t;
}

void PictureTiles::decode(int x, int y, int w, int h, uint32_t* argb, int stride) const {
  const int tx0 = x / kTile, ty0 = y / kTile;
  // The last pixel, not the one after it, picks the last tile: x = 0 and w = 64 stay within tile
  // 0.
  const int tx1 = (x + w - 1) / kTile, ty1 = (y + h - 1) / kTile;
  for (int ty = ty0; ty <= ty1; ++ty) {
    for (int tx = tx0; tx <= tx1; ++tx) {
      const size_t i = size_t(ty) * columns_ + tx;
      const int left = tx * kTile, top = ty * kTile;
      const int tw = std::min(kTile, width_ - left), th = std::min(kTile, height_ - top);
      // The part of this tile that is asked for.
      const int cx0 = std::max(x, left), cy0 = std::max(y, top);
      const int cx1 = std::min(x + w, left + tw), cy1 = std::min(y + h, top + th);
      qoi_desc desc{};
      std::unique_ptr<void, Freed> pixels(qoi_decode(file_.data() + offsets_[i],
                                                     int(offsets_[i + 1] - offsets_[i]), &desc, 4));
      // The image's own size must match the tile's place in the grid, because the copy below steps
      // through its rows by tw.
      const bool whole = pixels && int(desc.width) == tw && int(desc.height) == th;
      for (int py = cy0; py < cy1; ++py) {
        // The output starts at the requested corner, so picture coordinates are shifted by x and
        // y; stride counts pixels, not bytes.
        uint32_t* out = argb + size_t(py - y) * stride + (cx0 - x);
        if (!whole) {  // a broken tile shows clear
          std::fill(out, out + (cx1 - cx0), 0u);
          continue;
        }
        const auto* in = static_cast<const uint8_t*>(pixels.get()) +
                         (size_t(py - top) * tw + (cx0 - left)) * 4;
        // QOI gives bytes in the order R, G, B, A; they are repacked with alpha on top, without
        // premultiplying.
        for (int px = cx0; px < cx1; ++px, in += 4)
          *out++ = uint32_t(in[3]) << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
      }
    }
  }
}

}  // namespace engine::sdl
