#include "tools/common/generator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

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

void Manifest::commit() const {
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
