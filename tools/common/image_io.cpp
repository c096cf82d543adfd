/*
 * Moves pictures between cairo surfaces and files, through cairo for PNG and libjpeg for JPEG. The
 * writers fill a .tmp file and rename it afterwards, so the real name does not show a half-written
 * picture; a failed write ends the generator through fail, while the readers return nullptr.
 * writePng also keeps the .tiles copy in step with the PNG, creating or removing it. Pixels are
 * handled as native 32-bit words, so the colour shifts hold on either byte order.
 */
#include "tools/common/image_io.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/formats/picture_tiles.h"
#include "tools/common/generator.h"

namespace tools {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libjpeg reports errors through a callback that must not return: jump back instead.
struct JpegError {
  // Must stay the first member: libjpeg knows only this part, and onJpegError casts its address
  // back to the whole JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void onJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  // Makes the setjmp in writeJpeg or readJpeg return a second time, now with 1, which enters its
  // clean-up branch.
  std::longjmp(error->jump, 1);
}

// Pictures of at least this many pixels (the sprite sheets, the rooms) also get a tiled
// copy beside the PNG, which the app keeps compressed and decodes a part at a time, five
// times faster than the PNG; the PNG stays for every other tool.
constexpr int64_t kTiledPixels = 512 * 512;

// The straight-alpha RGBA bytes of the PNG that cairo writes for `surface`, with its
// rounding, so the copy holds exactly the pixels the PNG does.
std::vector<unsigned char> pngPixels(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // cairo loads a PNG without alpha as RGB24, whose top byte is undefined, so alpha is taken as
  // 255 there.
  const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> out(static_cast<size_t>(width) * height * 4);
  unsigned char* o = out.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x, o += 4) {
      const uint32_t p = row[x];
      const uint32_t a = opaque ? 255 : p >> 24;
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Undoes the premultiplication, with a / 2 added to round to nearest. For 0x80400000, a is
      // 128 and red is 64: (64 * 255 + 64) / 128 = 128. The zero case above keeps the division
      // valid.
      auto straight = [a](uint32_t c) { return static_cast<unsigned char>((c * 255 + a / 2) / a); };
      o[0] = straight((p >> 16) & 0xff);
      o[1] = straight((p >> 8) & 0xff);
      o[2] = straight(p & 0xff);
      o[3] = static_cast<unsigned char>(a);
    }
  }
  return out;
}

// The tiles record the hash of the PNG's bytes: the app trusts them for that file alone.
void writeTilesBeside(cairo_surface_t* surface, const std::filesystem::path& png) {
  std::filesystem::path tiles = png;
  tiles.replace_extension(".tiles");
  std::filesystem::path qoi = png;
  std::filesystem::remove(qoi.replace_extension(".qoi"));  // the copy an older build wrote
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // A 512 by 512 picture has exactly 262144 pixels and gets tiles; 512 by 511 does not. The cast
  // keeps the product from overflowing int.
  if (png.extension() != ".png" || int64_t(width) * height < kTiledPixels) {
    std::filesystem::remove(tiles);  // a copy of an older, larger picture would mislead
    return;
  }
  // The hash covers the file as stored, not the pixels, so the bytes are read back from disk. A
  // failed open sets only the fail bit and stops below.
  std::ifstream pngFile(png, std::ios::binary);
  const std::string pngBytes{std::istreambuf_iterator<char>(pngFile), {}};
  if (!pngFile && !pngFile.eof()) fail("cannot read back " + png.string());
  const std::string file = engine::sdl::PictureTiles::encode(
      pngPixels(surface).data(), width, height, engine::sdl::PictureTiles::sourceHash(pngBytes));
  if (file.empty()) fail("cannot encode " + tiles.string());
  std::filesystem::path tmp = tiles.string() + ".tmp";
  {
    // The block closes the stream before the rename, so that buffered bytes reach the file first.
    std::ofstream out(tmp, std::ios::binary);
    out.write(file.data(), std::streamsize(file.size()));
    if (!out) fail("cannot write " + tiles.string());
  }
  std::filesystem::rename(tmp, tiles);
}

}  // namespace

void writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
  cairo_surface_flush(surface);
  std::filesystem::path tmp = path.string() + ".tmp";
  cairo_status_t status = cairo_surface_write_to_png(surface, tmp.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    fail("cannot write " + path.string() + ": " + cairo_status_to_string(status));
  }
  std::filesystem::rename(tmp, path);
  // Comes after the rename because it reads the PNG back under its final name.
  writeTilesBeside(surface, path);
}

void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  std::filesystem::path tmp = path.string() + ".tmp";
  FilePtr file(std::fopen(tmp.c_str(), "wb"));
  if (!file) fail("cannot write " + path.string());

  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);  // before setjmp: never skipped
  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = onJpegError;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    fail("cannot encode " + path.string());
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.get());
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines advances next_scanline, which drives the loop and picks the row. Alpha
    // is dropped and the colours go in still premultiplied: 0x80400000 gives 64, 0, 0, a dark red.
    const auto* pixels = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
    for (int x = 0; x < width; ++x) {
      row[x * 3 + 0] = static_cast<JSAMPLE>((pixels[x] >> 16) & 0xff);
      row[x * 3 + 1] = static_cast<JSAMPLE>((pixels[x] >> 8) & 0xff);
      row[x * 3 + 2] = static_cast<JSAMPLE>(pixels[x] & 0xff);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  file.reset();
  std::filesystem::rename(tmp, path);
}

SurfacePtr readPng(const std::filesystem::path& path) {
  SurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()));
  // For a missing or broken file cairo returns an error surface, not null; SurfacePtr releases it
  // on the way out.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

SurfacePtr readJpeg(const std::filesystem::path& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  SurfacePtr surface;  // both before setjmp, so a jump back skips no destructor
  std::vector<JSAMPLE> row;
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = onJpegError;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.get());
  jpeg_read_header(&info, TRUE);
  // jpeg_read_header picks a default output colour space, so this choice comes after it and before
  // decompression starts. libjpeg expands grey pictures to three channels too.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  surface.reset(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, static_cast<int>(info.output_height)));
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  row.resize(static_cast<size_t>(width) * 3);
  while (info.output_scanline < info.output_height) {
    auto* pixels = reinterpret_cast<uint32_t*>(data + info.output_scanline * stride);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < width; ++x) {
      // With alpha 255 the premultiplied and straight colours are the same, so the samples go in
      // unchanged.
      pixels[x] = 0xff000000u | (uint32_t{row[x * 3]} << 16) | (uint32_t{row[x * 3 + 1]} << 8) |
                  uint32_t{row[x * 3 + 2]};
    }
  }
  // The pixels were written without cairo's knowledge; this makes it drop anything cached for
  // them.
  cairo_surface_mark_dirty(surface.get());
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return surface;
}

uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // y * stride counts bytes, while x counts 32-bit pixels. There is no range check: x and y must
  // lie inside the surface.
  return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
}

}  // namespace tools
