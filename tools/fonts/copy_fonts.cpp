// Copies the fonts of fonts.txt from the system's font packages into the resource folder.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/common/generator.h"

namespace fs = std::filesystem;

// Reads the table line by line as name, source and package, passing over blank lines and names
// that start with #. Each source replaces an earlier copy at the path the manifest gives for its
// name. The package only serves the message for a missing source, and the manifest is committed
// after the last copy.
int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const fs::path table = fs::path(TOBBELKIN_SOURCE_DIR) / "tools/fonts/fonts.txt";
  std::ifstream in(table);
  if (!in) tools::fail("cannot read " + table.string());
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, source, package;
    if (!(fields >> name) || name[0] == '#') continue;
    if (!(fields >> source >> package)) tools::fail("bad line in " + table.string() + ": " + line);
    if (!fs::exists(source)) {
      tools::fail("missing font " + source + ": install the Debian package " + package);
    }
    fs::copy_file(source, manifest.output(name), fs::copy_options::overwrite_existing);
  }
  manifest.commit();
}
