/*
 * Gives tests repeatable picture sizes and text layouts without a renderer. Picture sizes come
 * from a file's header or from the test's own table; texts are cut into word lengths, and a
 * line-breaking estimate over those lengths is handed to fitText, which calls it with the font
 * size to measure.
 */
#include "engine/testing/fake_metrics.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/text.h"
#include "engine/formats/picture_header.h"
#include "engine/core/text_fit.h"
#include "engine/testing/memory_files.h"

namespace engine::testing {

FakeMetrics::FakeMetrics() : FakeMetrics(MemoryFiles::defaultResourceDir()) {}
FakeMetrics::FakeMetrics(std::string resourceDir) : resourceDir_(std::move(resourceDir)) {}

Size FakeMetrics::imageSize(const std::string& path) {
  // Only sizes read from files are cached. A size set by a test is looked up afresh, so it can
  // change between calls, and a readable file wins over it.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  std::ifstream in(resourceDir_ + "/" + path, std::ios::binary);
  if (in) {
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto size = formats::pictureSizeOf(bytes))
      return cache_[path] = Size{double(size->width), double(size->height)};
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
    // The shift leaves the lead byte's payload: 1F for two bytes, 0F for three, 07 for four.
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
  // The stroke widens the text on both sides; a negative width counts as none.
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
      // Joining costs one character for the gap. At size 20 a character is 11 wide, so words of 5
      // and 4 need 55 + 11 + 44 = 110; in a room of 100 the second word opens line two, and the
      // height is 2 * 24 = 48.
      const double w = word * charWidth, joined = line > 0 ? line + charWidth + w : w;
      // The line > 0 test leaves a word wider than the room on its own line instead of opening an
      // empty one before it.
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
    // Reported apart from the size, which is the box's width when one is set, so an overlong word
    // still shows here.
    m.widest = widest + pad;
    return m;
  });
}

}  // namespace engine::testing
