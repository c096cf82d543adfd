// Generator parameters kept in art/: a text file of "key value..." lines, '#' starts a
// comment. A missing file or key stops the build with a clear message.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tools::sound {

class Params {
 public:
  static Params load(const std::filesystem::path& file);

  double number(const std::string& key) const;
  std::vector<double> numbers(const std::string& key) const;
  const std::string& text(const std::string& key) const;

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string> values_;
};

}  // namespace tools::sound
