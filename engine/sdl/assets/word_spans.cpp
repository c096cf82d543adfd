#include "engine/sdl/assets/word_spans.h"

#include <algorithm>

#include <unicode/brkiter.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace engine::sdl {
namespace {

bool isHangul(UChar32 c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x3130 && c <= 0x318F);
}

bool isHanOrKana(UChar32 c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool isKana(UChar32 c) {
  return (c >= 0x3041 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0xFF66 && c <= 0xFF9F);
}

bool isSpace(UChar32 c) {
  return c == ' ' || c == '\t' || c == '\n' || c == 0x3000 || c == 0xA0;
}

// Code points in [begin, end) of the text.
int charactersIn(std::string_view s, size_t begin, size_t end) {
  int n = 0;
  for (size_t i = begin; i < end; ++n) {
    UChar32 c;
    int32_t at = int32_t(i);
    U8_NEXT(s.data(), at, int32_t(s.size()), c);
    i = size_t(at);
  }
  return n;
}

// Korean: every run between spaces is one word.
std::vector<ByteSpan> spaceSeparated(std::string_view s) {
  std::vector<ByteSpan> spans;
  size_t start = 0;
  int32_t i = 0;
  const int32_t n = int32_t(s.size());
  while (i < n) {
    const size_t at = size_t(i);
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    if (!isSpace(c)) continue;
    if (charactersIn(s, start, at) > 1) spans.push_back({start, at});
    start = size_t(i);
  }
  if (charactersIn(s, start, s.size()) > 1) spans.push_back({start, s.size()});
  return spans;
}

// Japanese for children is written in kana with spaces between words, and the dictionary
// knows too few kana words (it cuts "れんしゅう", "た す", "は ち"): a run of kana up to
// this long, with no kanji touching it, is taken as one word. Where kanji touch it
// (written for grown-ups) the dictionary's words hold.
constexpr int kLongestKanaWord = 8;

bool isKanji(UChar32 c) {
  return isHanOrKana(c) && !isKana(c);
}

void addKanaRuns(std::string_view s, std::vector<ByteSpan>& spans) {
  const int32_t n = int32_t(s.size());
  int32_t i = 0, runStart = 0;
  int run = 0;
  bool kanjiBefore = false, lastWasKanji = false;
  while (true) {
    const int32_t at = i;
    UChar32 c = 0;
    if (i < n) U8_NEXT(s.data(), i, n, c);
    if (at < n && isKana(c)) {
      if (run++ == 0) {
        runStart = at;
        kanjiBefore = lastWasKanji;
      }
      lastWasKanji = false;
      continue;
    }
    const bool kanjiAfter = at < n && isKanji(c);
    if (run > 1 && run <= kLongestKanaWord && !kanjiBefore && !kanjiAfter)
      spans.push_back({size_t(runStart), size_t(at)});
    run = 0;
    lastWasKanji = kanjiAfter;
    if (at >= n) break;
  }
}

// Overlapping spans become one (Pango lets the last of two overlapping attributes win);
// spans that only touch stay apart, so the line may still break between them.
std::vector<ByteSpan> merged(std::vector<ByteSpan> spans) {
  std::sort(spans.begin(), spans.end(),
            [](const ByteSpan& a, const ByteSpan& b) { return a.begin < b.begin; });
  std::vector<ByteSpan> out;
  for (const ByteSpan& span : spans) {
    if (!out.empty() && span.begin < out.back().end) {
      out.back().end = std::max(out.back().end, span.end);
    } else {
      out.push_back(span);
    }
  }
  return out;
}

}  // namespace

struct WordSpans::Icu {
  std::unique_ptr<icu::BreakIterator> words;
};

WordSpans::WordSpans() {
  UErrorCode status = U_ZERO_ERROR;
  // One dictionary serves Chinese and Japanese alike; the locale picks nothing else here.
  std::unique_ptr<icu::BreakIterator> words(
      icu::BreakIterator::createWordInstance(icu::Locale("ja"), status));
  if (U_SUCCESS(status) && words) icu_ = std::make_unique<Icu>(Icu{std::move(words)});
}

WordSpans::~WordSpans() = default;

std::vector<ByteSpan> WordSpans::unbreakable(std::string_view s) {
  bool hangul = false, hanOrKana = false;
  for (int32_t i = 0, n = int32_t(s.size()); i < n;) {
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    hangul = hangul || isHangul(c);
    hanOrKana = hanOrKana || isHanOrKana(c);
  }
  if (hangul) return spaceSeparated(s);
  if (!hanOrKana) return {};
  std::vector<ByteSpan> spans;
  addKanaRuns(s, spans);
  if (!icu_) return merged(std::move(spans));
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, s.data(), int64_t(s.size()), &status);
  if (U_FAILURE(status)) return merged(std::move(spans));
  // Over UTF-8 text the iterator's boundaries are byte offsets.
  icu::BreakIterator& words = *icu_->words;
  words.setText(text, status);
  int32_t begin = words.first();
  for (int32_t end = words.next(); end != icu::BreakIterator::DONE; begin = end, end = words.next()) {
    if (words.getRuleStatus() < UBRK_WORD_LETTER) continue;  // spaces and punctuation
    if (charactersIn(s, size_t(begin), size_t(end)) > 1) spans.push_back({size_t(begin), size_t(end)});
  }
  utext_close(text);
  return merged(std::move(spans));
}

}  // namespace engine::sdl
