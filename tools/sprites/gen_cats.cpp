// Generator of the eight cat sheets, and of Magic Town's giant cats: the same drawing, a
// few frames of it, kGiantCatZoom times larger.
#include <iterator>
#include <string>

#include "assets/sprites/sheet_layout.h"
#include "tools/sprites/cat_art.h"
#include "tools/sprites/sheet_packer.h"

// Two passes over the cat variants share one manifest. The first builds each cat's normal sheet
// with frame numbers passed straight through; the second builds its giant sheet, where a frame
// number is first looked up in the walk and beg tables and the canvas is scaled before drawing.
// The commit comes last, once every sheet is written.
int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  for (int variant = 1; variant <= tobbelkin::sprites::kCatVariants; ++variant) {
    const auto& layout =
        tobbelkin::sprites::sheetLayout("cat" + std::to_string(variant) + "_sprite");
    tools::sprites::buildSheet(manifest, layout, [variant](cairo_t* cr, int frame) {
      tools::sprites::drawCatFrame(cr, variant, frame);
    });
  }
  using tobbelkin::sprites::kGiantBegFrames;
  using tobbelkin::sprites::kGiantWalkFrames;
  for (int variant = 1; variant <= tobbelkin::sprites::kCatVariants; ++variant) {
    const auto& layout =
        tobbelkin::sprites::sheetLayout("cat" + std::to_string(variant) + "_giant_sprite");
    tools::sprites::buildSheet(manifest, layout, [variant](cairo_t* cr, int frame) {
      constexpr int kWalk = static_cast<int>(std::size(kGiantWalkFrames));
      // Frames count from 1 and run through the walk table first: frame kWalk takes its last
      // entry, frame kWalk + 1 the first beg entry.
      const int source =
          frame <= kWalk ? kGiantWalkFrames[frame - 1] : kGiantBegFrames[frame - 1 - kWalk];
      cairo_scale(cr, tobbelkin::sprites::kGiantCatZoom, tobbelkin::sprites::kGiantCatZoom);
      tools::sprites::drawCatFrame(cr, variant, source);
    });
  }
  manifest.commit();
}
