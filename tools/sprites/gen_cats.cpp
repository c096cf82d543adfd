// Generator of the eight cat sheets.
#include "assets/sprites/sheet_layout.h"
#include "tools/sprites/cat_art.h"
#include "tools/sprites/sheet_packer.h"

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  for (int variant = 1; variant <= tobbelkin::sprites::kCatVariants; ++variant) {
    const auto& layout =
        tobbelkin::sprites::sheetLayout("cat" + std::to_string(variant) + "_sprite");
    tools::sprites::buildSheet(manifest, layout, [variant](cairo_t* cr, int frame) {
      tools::sprites::drawCatFrame(cr, variant, frame);
    });
  }
  manifest.commit();
}
