// Reading and writing the picture files of the resource folder: PNG through cairo, JPEG
// through libjpeg. Pictures are cairo ARGB32 surfaces (premultiplied alpha).
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace tools {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Both stop the generator with a message when the file cannot be written. A large PNG
// (a sprite sheet) gets a copy beside it as compressed tiles (X.png -> X.tiles, see
// engine/formats/picture_tiles.h) with the same pixels and the hash of the PNG's bytes,
// which the app reads instead: it keeps them compressed and decodes only the parts it draws.
void writePng(cairo_surface_t* surface, const std::filesystem::path& path);
// JPEG has no alpha: the picture should be opaque. quality 1..100.
void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality);

// nullptr when the file is missing or broken.
SurfacePtr readPng(const std::filesystem::path& path);
SurfacePtr readJpeg(const std::filesystem::path& path);

// The pixel at (x, y) as 0xAARRGGBB (premultiplied, as cairo stores it).
uint32_t pixelAt(cairo_surface_t* surface, int x, int y);

}  // namespace tools
