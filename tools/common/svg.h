// Rasterizes an SVG file with librsvg.
#pragma once

#include <filesystem>
#include <optional>

#include "tools/common/canvas.h"

namespace tools {

struct PixelSize {
  int width = 0, height = 0;
};

// The picture at `size`, or at the SVG's own width and height (in px) when no size is
// given. Stops the generator with a message naming the file when the SVG cannot be read
// or gives no size.
Canvas rasterizeSvg(const std::filesystem::path& svg, std::optional<PixelSize> size = {});

}  // namespace tools
