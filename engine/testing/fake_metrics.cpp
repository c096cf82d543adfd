#include "engine/testing/fake_metrics.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/text_fit.h"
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

namespace {

// Whether a code point is of a script written without spaces (CJK), where a line may
// break between any two characters.
bool breaksAnywhere(uint32_t cp) {
  return cp >= 0x2E80 && cp <= 0xFFEF;
}

// The text's words as the code point counts a line may break between ("\n" forces a
// break: a count of -1).
std::vector<int> wordLengths(const std::string& text) {
  std::vector<int> words{0};
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    if (cp == '\n') {
      words.push_back(-1);
      words.push_back(0);
    } else if (cp == ' ') {
      words.push_back(0);
    } else {
      ++words.back();
      if (breaksAnywhere(cp)) words.push_back(0);
    }
  }
  return words;
}

}  // namespace

TextLayout FakeMetrics::textLayout(const TextStyle& style) {
  const std::vector<int> words = wordLengths(style.text);
  const double pad = 2 * std::max(0.0, style.strokeWidth);
  return fitText(style, [&](double fontSize) {
    const double charWidth = 0.55 * fontSize, lineHeight = 1.2 * fontSize;
    const double room = style.width > 0 ? style.width - pad : 0;
    double widest = 0, line = 0;
    int lines = 1;
    for (int word : words) {
      if (word < 0) {
        ++lines;
        line = 0;
        continue;
      }
      const double w = word * charWidth, joined = line > 0 ? line + charWidth + w : w;
      if (room > 0 && line > 0 && joined > room) {
        ++lines;
        line = w;
      } else {
        line = joined;
      }
      widest = std::max(widest, line);
    }
    if (style.maxLines == 1 && style.width <= 0) lines = 1;
    MeasuredText m;
    m.layout.size = {style.width > 0 ? style.width : widest + pad, lines * lineHeight + pad};
    m.layout.fontSize = fontSize;
    m.layout.lines = lines;
    if (widest > 0) m.layout.ink = {0, 0, widest + pad, lines * lineHeight + pad};
    m.widest = widest + pad;
    return m;
  });
}

}  // namespace engine::testing
