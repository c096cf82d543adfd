/*
 * Turns SVG pictures into cairo canvases through librsvg, singly or for a whole folder tree. The
 * tree pass gathers the sources, derives each output path, skips pictures that are up to date and
 * rasterizes the rest, and the extension of the output path chooses JPEG or PNG. Each output path
 * is requested from the manifest before the skip is decided, so a kept picture goes through the
 * manifest too.
 */
#include "tools/common/svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/common/generator.h"
#include "tools/common/image_io.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A missing output sets the error code and counts as out of date, while an unreadable time on the
// SVG throws. Equal times count as current.
bool isCurrent(const fs::path& output, const fs::path& svg, fs::file_time_type programTime) {
  std::error_code error;
  const auto outputTime = fs::last_write_time(output, error);
  return !error && outputTime >= fs::last_write_time(svg) && outputTime >= programTime;
}

}  // namespace

Canvas rasterizeSvg(const std::filesystem::path& svg, std::optional<PixelSize> size) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
  if (!handle) {
    // The text is copied first because g_error_free releases the message.
    std::string reason = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    fail("cannot read " + svg.string() + ": " + reason);
  }
  if (!size) {
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width < 1 ||
        height < 1) {
      g_object_unref(handle);
      fail(svg.string() + " gives no size: set width and height in px on the <svg> element");
    }
    size = PixelSize{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
  }
  Canvas canvas(size->width, size->height);
  RsvgRectangle viewport{0, 0, static_cast<double>(size->width), static_cast<double>(size->height)};
  const bool rendered = rsvg_handle_render_document(handle, canvas.cr(), &viewport, &error);
  g_object_unref(handle);
  if (!rendered) {
    std::string reason = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    fail("cannot render " + svg.string() + ": " + reason);
  }
  return canvas;
}

std::string svgOutputPath(const fs::path& relativeSvg) {
  std::string path = relativeSvg.generic_string();
  // The path must end in a four-character extension, which the filter in rasterizeSvgTree ensures.
  path.resize(path.size() - 4);  // ".svg"
  if (!endsWith(path, ".png") && !endsWith(path, ".jpg")) path += ".png";
  return path;
}

void rasterizeSvgTree(Manifest& manifest, const fs::path& root) {
  if (!fs::is_directory(root)) fail("no picture folder " + root.string());
  std::vector<fs::path> sources;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg") {
      sources.push_back(entry.path());
    }
  }
  // Directory iteration has no specified order, so sorting makes runs repeatable.
  std::sort(sources.begin(), sources.end());
  // The link leads to the running program's file, so a rebuilt generator redraws pictures older
  // than itself.
  const auto programTime = fs::last_write_time(fs::read_symlink("/proc/self/exe"));
  for (const fs::path& svg : sources) {
    const std::string relative = svgOutputPath(fs::relative(svg, root));
    const fs::path output = manifest.output(relative);
    if (isCurrent(output, svg, programTime)) continue;
    Canvas canvas = rasterizeSvg(svg);
    if (endsWith(relative, ".jpg")) {
      writeJpeg(canvas.surface(), output, 92);
    } else {
      writePng(canvas.surface(), output);
    }
  }
}

}  // namespace tools
