// Guided learning's rules without a screen: which song is current, which note is
// expected next, what a played key means, and how the eyes change after wrong keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scenes/piano/keyboard_layout.h"

namespace tobbelkin::piano {

struct LessonSong {
  bool onlypurrbox = false;
  std::string name;
  std::vector<std::string> notes;  // the song's note names in playing order
  int childSong = 0;               // 1.. for the child's own songs (oldest first, after the book's)
};

// A name moved by whole octaves into the keyboard's two (C2 to B3): a child's song played
// with the octave button up is taught an octave lower.
std::string foldIntoKeyboard(const std::string& name);

// The eyes above the indicator: calm, then three steps of worry.
inline constexpr const char* kEyesCalm = "ojos-hombre4";

// The next eyes after a wrong key, or nothing once they show "ojos-hombre1" (the fourth
// and later wrong keys change nothing).
std::optional<std::string> worriedEyes(const std::string& current);

// A key matches an expected name that its `nota` holds as a plain substring:
// "Bb2" is on "A#2-Bb2", "C3" is not on "C#3-Db3".
bool keyMatches(const std::string& nota, const std::string& expected);

// The keys matching the expected name, in keyboard order (the indicator ends on the last).
std::vector<int> matchingKeys(const std::vector<KeySpec>& keys, const std::string& expected);

// The name as the next-note box shows it: without its octave digit ("C#" for "C#3").
std::string withoutOctave(const std::string& name);

// The book position after stepping forward or back, wrapping around and passing over the
// Kitty-Room-only songs. A book with no song for the piano keeps the position.
int stepSong(const std::vector<LessonSong>& book, int position, int direction);

enum class Verdict { wrong, right, finished };

// One song being learnt: the position in the book and the note expected next.
class Lesson {
 public:
  explicit Lesson(const std::vector<LessonSong>& book) : book_(book) { load(1); }

  void load(int position);  // 1-based book position; starts at the song's first note
  void next() { load(stepSong(book_, position_, +1)); }
  void previous() { load(stepSong(book_, position_, -1)); }

  // Judges a played key's name. After the last note the song starts over (finished).
  Verdict check(const std::string& played);

  int position() const { return position_; }
  int notaActual() const { return notaActual_; }  // 1-based
  const std::vector<std::string>& notasCancion() const { return song().notes; }
  const LessonSong& song() const { return book_[position_ - 1]; }
  // The expected name; empty for a song without notes.
  std::string expected() const;
  std::string title() const;     // "3. Title"
  std::string progress() const;  // notes already played "/" the song's count

 private:
  const std::vector<LessonSong>& book_;
  int position_ = 1;
  int notaActual_ = 1;
};

}  // namespace tobbelkin::piano
