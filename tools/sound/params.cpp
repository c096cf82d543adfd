/*
 * Reads a text file into a map from key to raw text, and turns that text into numbers only when
 * asked. The getters build on each other, number on numbers and numbers on text, so a missing key
 * ends in the same failure for each.
 */
#include "tools/sound/params.h"

#include <fstream>
#include <sstream>

#include "tools/common/generator.h"

namespace tools::sound {

Params Params::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) tools::fail("cannot read parameters " + file.string());
  Params p;
  p.file_ = file;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    std::string rest;
    std::getline(words, rest);
    const auto first = rest.find_first_not_of(" \t");
    // A repeated key replaces the earlier value, and a key alone is stored as empty text, which
    // numbers rejects.
    p.values_[key] = first == std::string::npos ? "" : rest.substr(first);
  }
  return p;
}

const std::string& Params::text(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) tools::fail(file_.string() + ": missing parameter " + key);
  return it->second;
}

std::vector<double> Params::numbers(const std::string& key) const {
  std::istringstream in(text(key));
  std::vector<double> out;
  double v = 0;
  while (in >> v) out.push_back(v);
  // Reading "1 2 x" stops at x before the end of the text, so it is refused.
  if (!in.eof() || out.empty()) tools::fail(file_.string() + ": bad numbers for " + key);
  return out;
}

double Params::number(const std::string& key) const {
  const auto v = numbers(key);
  if (v.size() != 1) tools::fail(file_.string() + ": " + key + " takes one number");
  return v.front();
}

}  // namespace tools::sound
