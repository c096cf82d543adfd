// Rasterizes an SVG file with librsvg.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/common/canvas.h"

namespace tools {

struct PixelSize {
  int width = 0, height = 0;
};

// The picture at `size`, or at the SVG's own width and height (in px) when no size is
// given. Stops the generator with a message naming the file when the SVG cannot be read
// or gives no size.
Canvas rasterizeSvg(const std::filesystem::path& svg, std::optional<PixelSize> size = {});

// The resource path of an SVG below a pictures folder: "assets/img/exit.svg" ->
// "assets/img/exit.png"; "assets/img/tile.jpg.svg" -> "assets/img/tile.jpg".
std::string svgOutputPath(const std::filesystem::path& relativeSvg);

// Rasterizes every SVG below `root` to its resource path, each at the width and height
// (in px) its <svg> element states, in a stable order. A picture newer than its SVG and
// the running generator is kept as it is, so one changed SVG costs one rasterizing.
void rasterizeSvgTree(Manifest& manifest, const std::filesystem::path& root);

}  // namespace tools
