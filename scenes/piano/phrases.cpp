/*
 * Holds the notes each listed song rests on and picks a phrase's last note: the nearest of the
 * next rest, the eighth note and the song's end.
 */
#include "scenes/piano/phrases.h"

#include <algorithm>
#include <map>

namespace tobbelkin::piano {

const std::vector<int>& restingNotes(const std::string& title) {
  // Counted from the song book's note strings; a phrase longer than eight notes is cut.
  static const std::map<std::string, std::vector<int>> table{
      {"Twinkle, Twinkle, Little Star", {7, 14, 21, 28, 35, 42}},
      {"Mary Had a Little Lamb", {7, 10, 13, 21, 26}},
      {"Frère Jacques", {4, 8, 11, 14, 20, 26, 29, 32}},
      {"Ode to Joy", {13, 15, 28, 30, 34, 39, 47, 60, 62}},
      {"Jingle Bells", {3, 6, 11, 19, 26, 29, 32, 37, 45, 51}},
      {"London Bridge Is Falling Down", {7, 10, 13, 20, 24, 31, 34, 37, 44, 48}},
      {"Row, Row, Row Your Boat", {5, 10, 13, 16, 19, 22, 27}},
      {"Brahms' Lullaby", {3, 6, 10, 13, 16, 20, 27, 33, 39, 45, 51}},
      {"Silent Night", {4, 8, 11, 14, 18, 23, 27, 32, 39, 46}},
      {"Happy Birthday to You", {6, 12, 19, 25}},
      {"Amazing Grace", {9, 16, 25, 32, 35}},
      {"Für Elise", {9, 13, 17, 27, 31, 35}},
  };
  // Static, so the reference returned for an unlisted title stays valid after the call.
  static const std::vector<int> none;
  const auto it = table.find(title);
  return it == table.end() ? none : it->second;
}

int phraseEnd(const std::vector<int>& resting, int from, int count) {
  if (from < 1 || from > count) return 0;
  int end = std::min(count, from + kLongestPhrase - 1);
  // Needs the rests in rising order. In "Ode to Joy", from 1 the next rest is 13, so the cut at 8
  // wins; from 9 the rest at 13 comes before 16. Starting on a rest gives a phrase of one note.
  const auto rest = std::lower_bound(resting.begin(), resting.end(), from);
  if (rest != resting.end()) end = std::min(end, *rest);
  return end;
}

}  // namespace tobbelkin::piano
