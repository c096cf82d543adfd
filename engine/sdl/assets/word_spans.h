// Where a line may not break in Chinese, Japanese and Korean. Unicode's line breaking
// allows a break between any two of their characters, which splits words ("か / ける",
// "我 / 们"); a reader expects lines to break between words. Japanese and Chinese words
// come from ICU's dictionary-based word break iterator, with short runs of kana kept whole
// (children's Japanese is kana with spaces between words); Korean words are what lies
// between spaces. Other scripts already break at spaces only, and are left alone.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct ByteSpan {
  size_t begin, end;  // byte offsets into the UTF-8 text; no break strictly inside
};

class WordSpans {
 public:
  WordSpans();
  ~WordSpans();
  WordSpans(const WordSpans&) = delete;
  WordSpans& operator=(const WordSpans&) = delete;

  // The words of two or more characters that a line must keep whole, in text order.
  std::vector<ByteSpan> unbreakable(std::string_view utf8);

 private:
  struct Icu;
  std::unique_ptr<Icu> icu_;  // null when ICU could not make its iterator
};

}  // namespace engine::sdl
