// gen_shell_pictures: the pictures of the splash, the menu, its settings and the rating
// prompt.
#include "tools/common/generator.h"
#include "tools/shell/pictures.h"

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  shell_art::drawLandscape(manifest);
  shell_art::drawMenuItems(manifest);
  shell_art::drawButtons(manifest);
  shell_art::drawSplash(manifest);
  manifest.commit();
  return 0;
}
