// Rasterizes the piano scene's pictures: every SVG below art/piano/pictures/ becomes the
// PNG of the same path in the resource folder (pictures/assets/img/piano/sol.svg ->
// assets/img/piano/sol.png), at the pixel size its width and height state.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/generator.h"

namespace fs = std::filesystem;

namespace {

// Renders one SVG at its own size into an ARGB surface, which starts out fully transparent, so
// whatever the drawing leaves uncovered stays transparent in the PNG.
void rasterize(const fs::path& svg, const fs::path& png) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
  if (!handle) tools::fail("cannot read " + svg.string() + ": " + error->message);
  gdouble width = 0, height = 0;
  // This is false when the size can't be worked out in pixels, for example when the SVG has only a
  // viewBox or gives percentages.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height))
    tools::fail(svg.string() + " must state its width and height in pixels");
  // The casts drop fractions: a width of 100.5 gives 100 pixels, while the viewport below keeps
  // 100.5, so the last half unit falls outside the picture.
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, width, height};
  if (!rsvg_handle_render_document(handle, cr, &viewport, &error))
    tools::fail("cannot render " + svg.string() + ": " + error->message);
  cairo_destroy(cr);
  if (cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS)
    tools::fail("cannot write " + png.string());
  // The surface is still needed for the PNG above, so it goes only after the write.
  cairo_surface_destroy(surface);
  g_object_unref(handle);
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const fs::path root = manifest.args().art / "piano" / "pictures";
  std::vector<fs::path> sources;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".svg")
      sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());  // the manifest in a stable order
  for (const fs::path& svg : sources) {
    fs::path relative = fs::relative(svg, root);
    relative.replace_extension(".png");
    // The generic form has forward slashes on every platform, which keeps the output names the
    // same everywhere.
    rasterize(svg, manifest.output(relative.generic_string()));
  }
  manifest.commit();
  return 0;
}
