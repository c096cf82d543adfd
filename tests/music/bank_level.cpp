#include "tests/music/bank_level.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "music/bank_files.h"
#include "tests/assets/resource_dir.h"

namespace tobbelkin::test {

const DecodedSound* decodedResource(const std::filesystem::path& resourcePath) {
  static std::map<std::filesystem::path, std::optional<DecodedSound>> cache;
  auto it = cache.find(resourcePath);
  if (it == cache.end())
    it = cache.emplace(resourcePath, decodeMp3(assets::resourceDir() / resourcePath)).first;
  return it->second ? &*it->second : nullptr;
}

double catBankLoudnessDb() {
  std::vector<double> levels;
  for (int semitone = 1; semitone <= kBankSemitones; ++semitone) {
    const std::string path = std::string(kPurrboxBankFolder) + bankFileName(semitone);
    if (const DecodedSound* s = decodedResource(path)) levels.push_back(loudnessDb(*s));
  }
  if (levels.empty()) return -200;
  std::sort(levels.begin(), levels.end());
  return levels[levels.size() / 2];
}

}  // namespace tobbelkin::test
