// The app's icon at the sizes of the desktop's icon theme, and its SVG as it is:
// icons/16.png ... icons/512.png and icons/scalable.svg. The window shows icons/128.png.
#include <cairo.h>

#include <filesystem>

#include "tools/common/generator.h"
#include "tools/common/svg.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const std::filesystem::path svg = manifest.args().art / "icon/tobbelkin.svg";
  for (int size : kSizes) {
    tools::Canvas icon = tools::rasterizeSvg(svg, tools::PixelSize{size, size});
    // Written plainly: an icon is never a picture of the app's, so it gets no tiles.
    const auto path = manifest.output("icons/" + std::to_string(size) + ".png");
    cairo_surface_flush(icon.surface());
    if (cairo_surface_write_to_png(icon.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
      tools::fail("cannot write " + path.string());
  }
  std::filesystem::copy_file(svg, manifest.output("icons/scalable.svg"),
                             std::filesystem::copy_options::overwrite_existing);
  manifest.commit();
}
