// Rasterizes every SVG of one picture folder below art/ (TOBBELKIN_SVG_FOLDER, set by
// tobbelkin_svg_pictures in cmake/Assets.cmake) to the resource path it has there.
#include "tools/common/generator.h"
#include "tools/common/svg.h"

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  tools::rasterizeSvgTree(manifest, manifest.args().art / TOBBELKIN_SVG_FOLDER);
  manifest.commit();
}
