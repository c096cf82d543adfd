// The command line and manifest that every asset generator shares.
//
// A generator is run as `gen_NAME --out RESDIR --art ARTDIR --manifest FILE`. It writes
// its files below RESDIR and records each relative path in the manifest, which the build
// uses as the generator's stamp: the manifest is written last, so a generator that fails
// half way runs again on the next build.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct GeneratorArgs {
  std::filesystem::path out;       // the resource folder
  std::filesystem::path art;       // the art sources
  std::filesystem::path manifest;  // this generator's manifest fragment
};

// Parses the shared flags; prints usage and exits with status 2 on a bad command line.
GeneratorArgs parseArgs(int argc, char** argv);

class Manifest {
 public:
  explicit Manifest(GeneratorArgs args) : args_(std::move(args)) {}

  // The absolute path for a resource-relative path such as "assets/img/ok.png",
  // with its folder created. Records the path in the manifest.
  std::filesystem::path output(const std::string& relativePath);

  // Writes the manifest fragment. Call once, after every output was written. A file that
  // the previous run listed and this one did not is removed, so that a picture whose
  // source was deleted does not linger in the resource folder and hide a missing asset.
  void commit() const;

  const GeneratorArgs& args() const { return args_; }

 private:
  void removeStaleOutputs() const;

  GeneratorArgs args_;
  std::vector<std::string> written_;
};

// Stops the build with a message; used for a missing tool input or a failed write.
[[noreturn]] void fail(const std::string& message);

}  // namespace tools
