// Rasterizes every SVG under art/pictures/ into the resource folder. The file's place
// mirrors assets/ (art/pictures/img/exit.svg -> assets/img/exit.png) and its width and
// height attributes give the picture's size in px; a name ending in ".jpg.svg" gives an
// opaque JPEG. A picture newer than its SVG and this program is kept as it is.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/generator.h"
#include "tools/common/image_io.h"
#include "tools/common/svg.h"

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "img/exit.svg" -> "assets/img/exit.png", "img/tile.jpg.svg" -> "assets/img/tile.jpg"
std::string outputPath(const fs::path& relativeSvg) {
  std::string path = relativeSvg.generic_string();
  path.resize(path.size() - 4);  // ".svg"
  if (!endsWith(path, ".png") && !endsWith(path, ".jpg")) path += ".png";
  return "assets/" + path;
}

bool isCurrent(const fs::path& output, const fs::path& svg, fs::file_time_type programTime) {
  std::error_code error;
  const auto outputTime = fs::last_write_time(output, error);
  return !error && outputTime >= fs::last_write_time(svg) && outputTime >= programTime;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  const fs::path root = manifest.args().art / "pictures";
  std::vector<fs::path> sources;
  if (fs::is_directory(root)) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file() && entry.path().extension() == ".svg") {
        sources.push_back(entry.path());
      }
    }
  }
  std::sort(sources.begin(), sources.end());
  const auto programTime = fs::last_write_time(fs::read_symlink("/proc/self/exe"));
  for (const fs::path& svg : sources) {
    const std::string relative = outputPath(fs::relative(svg, root));
    const fs::path output = manifest.output(relative);
    if (isCurrent(output, svg, programTime)) continue;
    tools::Canvas canvas = tools::rasterizeSvg(svg);
    if (endsWith(relative, ".jpg")) {
      tools::writeJpeg(canvas.surface(), output, 92);
    } else {
      tools::writePng(canvas.surface(), output);
    }
  }
  manifest.commit();
}
