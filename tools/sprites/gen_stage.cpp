// Generator of the piano stage's sheets: bird, butterfly, face features, mushrooms, sheep.
#include "assets/sprites/sheet_layout.h"
#include "tools/sprites/art.h"
#include "tools/sprites/sheet_packer.h"

// Runs six name and drawing function pairs through buildSheet, which looks after threads, packing
// and output files. The manifest collects the outputs of all six and is committed at the end, when
// every sheet exists.
int main(int argc, char** argv) {
  using namespace tools::sprites;
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const auto build = [&](const char* name, DrawFrame draw) {
    buildSheet(manifest, tobbelkin::sprites::sheetLayout(name), draw);
  };
  build("bird_sprite", drawBirdFrame);
  build("butterfly_orange", drawButterflyFrame);
  build("mouth_sprite", drawFaceFrame);
  build("mushroom", drawMushroomFrame);
  build("mushroom_red_sprite", drawRedMushroomFrame);
  build("sheep_sprite", drawSheepFrame);
  manifest.commit();
}
