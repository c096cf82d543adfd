/*
 * Carries an asset generator from its command line to its manifest: parseArgs yields the three
 * paths, Manifest::output hands out destinations and collects their names, and commit deletes what
 * the old manifest lists but this run did not record, then replaces it. fail ends the process, so
 * a run that stops early leaves the old manifest in place.
 */
#include "tools/common/generator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

namespace tools {

GeneratorArgs parseArgs(int argc, char** argv) {
  GeneratorArgs args;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--out") {
      args.out = argv[i + 1];
    } else if (flag == "--art") {
      args.art = argv[i + 1];
    } else if (flag == "--manifest") {
      args.manifest = argv[i + 1];
    } else {
      break;
    }
  }
  if (args.out.empty() || args.art.empty() || args.manifest.empty()) {
    std::fprintf(stderr, "usage: %s --out RESDIR --art ARTDIR --manifest FILE\n", argv[0]);
    std::exit(2);
  }
  return args;
}

std::filesystem::path Manifest::output(const std::string& relativePath) {
  std::filesystem::path full = args_.out / relativePath;
  std::filesystem::create_directories(full.parent_path());
  written_.push_back(relativePath);
  return full;
}

namespace {

// A path from an older fragment is removed only when it stays inside the resource folder.
bool isPlainRelative(const std::filesystem::path& path) {
  if (path.empty() || path.is_absolute()) return false;
  for (const auto& part : path) {
    // Compared part by part, so a name such as a..b.png passes while x/../y is refused.
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

void Manifest::removeStaleOutputs() const {
  std::ifstream previous(args_.manifest);
  const std::set<std::string> current(written_.begin(), written_.end());
  std::string path;
  while (std::getline(previous, path)) {
    // An empty line would name the resource folder itself; isPlainRelative refuses it.
    if (current.count(path) == 0 && isPlainRelative(path)) {
      std::error_code ignored;
      std::filesystem::remove(args_.out / path, ignored);
    }
  }
}

void Manifest::commit() const {
  // Must run before the rename below, as it reads the old manifest under the name that the rename
  // replaces.
  removeStaleOutputs();
  std::filesystem::create_directories(args_.manifest.parent_path());
  std::string tmp = args_.manifest.string() + ".tmp";
  {
    std::ofstream out(tmp);
    for (const auto& path : written_) out << path << '\n';
    if (!out) fail("cannot write manifest " + tmp);
  }
  std::filesystem::rename(tmp, args_.manifest);
}

void fail(const std::string& message) {
  std::fprintf(stderr, "asset generator: %s\n", message.c_str());
  std::exit(1);
}

}  // namespace tools
