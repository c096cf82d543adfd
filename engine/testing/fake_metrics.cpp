#include "engine/testing/fake_metrics.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/text.h"
#include "engine/testing/memory_files.h"

namespace engine::testing {

FakeMetrics::FakeMetrics() : FakeMetrics(MemoryFiles::defaultResourceDir()) {}
FakeMetrics::FakeMetrics(std::string resourceDir) : resourceDir_(std::move(resourceDir)) {}

namespace {

unsigned byteAt(const std::string& b, size_t i) {
  return static_cast<unsigned char>(b[i]);
}
unsigned be16(const std::string& b, size_t i) {
  return byteAt(b, i) << 8 | byteAt(b, i + 1);
}
unsigned be32(const std::string& b, size_t i) {
  return be16(b, i) << 16 | be16(b, i + 2);
}

size_t codePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::optional<Size> FakeMetrics::pictureSize(const std::string& b) {
  static const std::string png = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 24 && b.compare(0, 8, png) == 0)
    return Size{double(be32(b, 16)), double(be32(b, 20))};
  if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return std::nullopt;
  size_t i = 2;
  while (i + 9 < b.size()) {
    if (byteAt(b, i) != 0xFF) return std::nullopt;
    unsigned marker = byteAt(b, i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return Size{double(be16(b, i + 7)), double(be16(b, i + 5))};
    i += 2 + be16(b, i + 2);
  }
  return std::nullopt;
}

Size FakeMetrics::imageSize(const std::string& path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  std::ifstream in(resourceDir_ + "/" + path, std::ios::binary);
  if (in) {
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto size = pictureSize(bytes)) return cache_[path] = *size;
  }
  if (auto it = sizes_.find(path); it != sizes_.end()) return it->second;
  return {};
}

Size FakeMetrics::textSize(const TextStyle& style) {
  const double charWidth = 0.55 * style.fontSize, lineHeight = 1.2 * style.fontSize;
  double widest = 0;
  double lines = 0;
  size_t start = 0;
  for (;;) {
    size_t end = style.text.find('\n', start);
    std::string line = style.text.substr(start, end == std::string::npos ? end : end - start);
    double w = double(codePoints(line)) * charWidth;
    if (style.width > 0 && w > style.width) {
      lines += std::ceil(w / style.width);
      widest = style.width;
    } else {
      lines += 1;
      widest = std::max(widest, w);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {style.width > 0 ? style.width : widest, lines * lineHeight};
}

}  // namespace engine::testing
