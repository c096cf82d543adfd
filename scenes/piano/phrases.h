// Where a song's phrases end: the notes the melody rests on (its long notes and the ends
// of its lines), so that "hear it first" plays a phrase a child can sing back.
#pragma once

#include <string>
#include <vector>

namespace tobbelkin::piano {

// The longest phrase played at once, for songs whose rests are not listed too.
inline constexpr int kLongestPhrase = 8;

// The 1-based positions of the notes a song rests on, by its title; empty for a song
// whose phrases are simply eight notes each.
const std::vector<int>& restingNotes(const std::string& title);

// The last note (1-based) of the phrase that starts at `from` in a song of `count` notes:
// the next resting note, at most kLongestPhrase notes on, never past the song's end.
// 0 for a position outside the song.
int phraseEnd(const std::vector<int>& resting, int from, int count);

}  // namespace tobbelkin::piano
