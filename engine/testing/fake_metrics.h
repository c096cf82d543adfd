// The test metrics: picture sizes from the PNG or JPEG header of the real file in the
// resource folder when it exists, else a size set by the test, else 0 x 0. Texts are
// laid out by a deterministic estimate (0.55 em a character, 1.2 em a line, lines broken
// between words and between CJK characters) and fitted to their box like real ones.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/metrics.h"

namespace engine::testing {

class FakeMetrics : public Metrics {
 public:
  FakeMetrics();
  explicit FakeMetrics(std::string resourceDir);

  void setImageSize(const std::string& path, Size size) { sizes_[path] = size; }
  Size imageSize(const std::string& path) override;
  TextLayout textLayout(const TextStyle& style) override;

 private:
  std::string resourceDir_;
  std::map<std::string, Size> sizes_;
  std::map<std::string, Size> cache_;
};

}  // namespace engine::testing
