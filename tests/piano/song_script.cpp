// Writes the binary's script that plays the first song of guided learning to its end on a
// screen of W x H pixels, one tap per note, and takes a picture while the balloons rise:
//   piano_song_script W H SHOT.png > song.script
#include <cstdio>
#include <cstdlib>
#include <string>

#include "music/notation.h"
#include "music/song_book.h"
#include "scenes/piano/guided_lesson.h"
#include "scenes/piano/keyboard_layout.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT SHOT.png\n", argv[0]);
    return 2;
  }
  using namespace tobbelkin;
  const double w = std::atof(argv[1]), h = std::atof(argv[2]);
  // The content (720 x 480) is letterboxed; the visible area reaches past it on one axis.
  const double scale = std::min(w / 720, h / 480);
  const double sw = w / scale, sh = h / scale;
  const piano::VisibleArea area{-(sw - 720) / 2, (sw - 720) / 2 + 720, -(sh - 480) / 2,
                                (sh - 480) / 2 + 480};
  const auto keys = piano::keyboardLayout(area);
  std::printf("# The first song of guided learning, note by note.\nwait 500\n");
  for (const std::string& note : arrayNotas(pianosongs()[0].notes)) {
    const auto matches = piano::matchingKeys(keys, note);
    if (matches.empty()) continue;
    const piano::KeySpec& key = keys[matches.back() - 1];
    const double y = key.negra ? key.y - 20 : key.bottom() - 20;
    std::printf("tap %.1f %.1f\nwait 250\n", key.x, y);
  }
  std::printf("# The balloons are rising.\nwait 1500\nshot %s\nwait 2000\nquit\n", argv[3]);
  return 0;
}
