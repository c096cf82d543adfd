/*
 * Splits a melody string into note names and renames notes between letters and solfège. Both
 * renaming functions run the same template over one table; its flag chooses which column is
 * searched for and which is put in its place.
 */
#include "music/notation.h"

#include <array>
#include <utility>

namespace tobbelkin {

namespace {

// Letters and syllables in the order both conversions search them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kNames{{
    {"C", "Do"},
    {"D", "Re"},
    {"E", "Mi"},
    {"F", "Fa"},
    {"G", "Sol"},
    {"A", "La"},
    {"B", "Si"},
}};

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = text.find(from, at)) != std::string_view::npos;
       at = hit + from.size()) {
    out.append(text.substr(at, hit - at)).append(to);
  }
  return out.append(text.substr(at));
}

// Replaces the first of the `from` names (in table order) that occurs in the text.
template <bool kToSolfege>
std::string convert(std::string_view text) {
  for (const auto& [letter, syllable] : kNames) {
    const std::string_view from = kToSolfege ? letter : syllable;
    const std::string_view to = kToSolfege ? syllable : letter;
    // Only the first table entry found is replaced, so "C#3-Db3" becomes "Do#3-Db3": C matches
    // first and the D is left alone.
    if (text.find(from) != std::string_view::npos) return replaceAll(text, from, to);
  }
  return std::string(text);
}

}  // namespace

std::vector<std::string> arrayNotas(std::string_view notes) {
  std::vector<std::string> names;
  std::size_t at = 0;
  // The bound includes the size itself: after the "*" of "C3*", at is 3, so one more pass finds an
  // empty piece and drops it, then at becomes 4 and the loop ends.
  while (at <= notes.size()) {
    std::size_t end = notes.find('*', at);
    if (end == std::string_view::npos) end = notes.size();
    if (end > at) names.emplace_back(notes.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

std::string nombreDo(std::string_view name) {
  return convert<true>(name);
}
std::string nombreC(std::string_view name) {
  return convert<false>(name);
}

}  // namespace tobbelkin
