// Generator of Magic Town's sheets: flames, helicopter, plunger, smoke, spark, wings, wizard.
#include "assets/sprites/sheet_layout.h"
#include "tools/sprites/magic_art.h"
#include "tools/sprites/sheet_packer.h"

// Builds seven sheets one after another: the name selects the layout, and the function beside it
// draws that layout's frames. A failed fit stops the run inside buildSheet, so the closing commit
// is reached only after all seven.
int main(int argc, char** argv) {
  using namespace tools::sprites;
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const auto build = [&](const char* name, DrawFrame draw) {
    buildSheet(manifest, tobbelkin::sprites::sheetLayout(name), draw);
  };
  build("flame_sprite", drawFlameFrame);
  build("helicopter_sprite", drawHelicopterFrame);
  build("plunge_sprite", drawPlungerFrame);
  build("smoke_sprite", drawSmokeFrame);
  build("spark_sprite", drawSparkFrame);
  build("wing_sprite", drawWingFrame);
  build("wizard_sprite", drawWizardFrame);
  manifest.commit();
}
