// The song book every melodic mode reads: fixed data that ships with the app. Guided
// learning offers the songs not flagged `onlypurrbox`; the Kitty Room and Galaxy offer all.
#pragma once

#include <string>
#include <vector>

namespace tobbelkin {

struct Song {
  std::string level;  // "easy" for every song; no mode reads it
  bool onlypurrbox;   // only the Kitty Room offers it (it reaches above the keyboard)
  std::string name;   // the title, shown as it is in every language
  std::string notes;  // the melody as a note string (see arrayNotas)
};

// Numbered from 1 in list order by the modes; index 0 here is song 1.
const std::vector<Song>& pianosongs();

}  // namespace tobbelkin
