// Generator of the click sparkle, jet, mouse and owl sheets.
#include "assets/sprites/sheet_layout.h"
#include "tools/sprites/art.h"
#include "tools/sprites/sheet_packer.h"

// Pairs four sheet names with their drawing functions and hands each pair to buildSheet through
// one helper. All share one manifest, committed once the last sheet is written.
int main(int argc, char** argv) {
  using namespace tools::sprites;
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const auto build = [&](const char* name, DrawFrame draw) {
    buildSheet(manifest, tobbelkin::sprites::sheetLayout(name), draw);
  };
  build("click_sprite", drawClickFrame);
  build("jet_sprite", drawJetFrame);
  build("mouse_sprite", drawMouseFrame);
  build("owl_sprite", drawOwlFrame);
  manifest.commit();
}
