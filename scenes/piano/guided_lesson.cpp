/*
 * Judges played keys against the song being learnt and moves between songs, using plain strings
 * and counters. A played name goes to check(), which compares it with expected() and advances
 * notaActual_ only on a match, while load() sets it back to 1. Song positions and note numbers
 * count from 1, so vector lookups subtract one.
 */
#include "scenes/piano/guided_lesson.h"

#include <cassert>
#include <cctype>

namespace tobbelkin::piano {

// From calm the order is ojos-hombre2, ojos-hombre3, ojos-hombre1, so the numbers do not rise with
// the worry.
std::optional<std::string> worriedEyes(const std::string& current) {
  if (current == "ojos-hombre1") return std::nullopt;
  if (current == "ojos-hombre2") return "ojos-hombre3";
  if (current == "ojos-hombre3") return "ojos-hombre1";
  return "ojos-hombre2";
}

std::string foldIntoKeyboard(const std::string& name) {
  std::string folded = name;
  // "C5" becomes "C3" and "A1" becomes "A2"; a name that does not end in a digit stays as it is.
  if (!folded.empty() && folded.back() > '3' && folded.back() <= '9') folded.back() = '3';
  if (!folded.empty() && folded.back() >= '0' && folded.back() < '2') folded.back() = '2';
  return folded;
}

bool keyMatches(const std::string& nota, const std::string& expected) {
  // find() reports an empty string at position 0, so without the first test a song without notes
  // would accept every key.
  return !expected.empty() && nota.find(expected) != std::string::npos;
}

std::vector<int> matchingKeys(const std::vector<KeySpec>& keys, const std::string& expected) {
  std::vector<int> found;
  for (const KeySpec& key : keys)
    if (keyMatches(key.nota, expected)) found.push_back(key.numero);
  return found;
}

std::string withoutOctave(const std::string& name) {
  std::string shown;
  for (char c : name)
    if (!std::isdigit(static_cast<unsigned char>(c))) shown += c;
  return shown;
}

int stepSong(const std::vector<LessonSong>& book, int position, int direction) {
  const int size = static_cast<int>(book.size());
  int reached = position;
  // At most one full round: the last try lands on the starting song again, so a book of skipped
  // songs ends the loop.
  for (int tries = 0; tries < size; ++tries) {
    reached += direction;
    if (reached > size) reached = 1;
    if (reached < 1) reached = size;
    if (!book[reached - 1].onlypurrbox) return reached;
  }
  return position;
}

void Lesson::load(int position) {
  assert(position >= 1 && position <= static_cast<int>(book_.size()) &&
         "a lesson's song is a position in the book");
  position_ = position;
  notaActual_ = 1;
}

std::string Lesson::expected() const {
  const auto& notes = song().notes;
  return notaActual_ <= static_cast<int>(notes.size()) ? notes[notaActual_ - 1] : "";
}

Verdict Lesson::check(const std::string& played) {
  if (!keyMatches(played, expected())) return Verdict::wrong;
  ++notaActual_;
  if (notaActual_ > static_cast<int>(song().notes.size())) {
    notaActual_ = 1;
    return Verdict::finished;
  }
  return Verdict::right;
}

std::string Lesson::title() const {
  return std::to_string(position_) + ". " + song().name;
}

std::string Lesson::progress() const {
  return std::to_string(notaActual_ - 1) + "/" + std::to_string(song().notes.size());
}

}  // namespace tobbelkin::piano
