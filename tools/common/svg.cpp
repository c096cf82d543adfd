#include "tools/common/svg.h"

#include <librsvg/rsvg.h>

#include <cmath>

#include "tools/common/generator.h"

namespace tools {

Canvas rasterizeSvg(const std::filesystem::path& svg, std::optional<PixelSize> size) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
  if (!handle) {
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
  RsvgRectangle viewport{0, 0, static_cast<double>(size->width),
                         static_cast<double>(size->height)};
  const bool rendered = rsvg_handle_render_document(handle, canvas.cr(), &viewport, &error);
  g_object_unref(handle);
  if (!rendered) {
    std::string reason = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    fail("cannot render " + svg.string() + ": " + reason);
  }
  return canvas;
}

}  // namespace tools
