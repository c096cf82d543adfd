// The picture title of a child's song: a row of cat faces, one per first note, each in
// its note's colour, so a child who cannot read still tells the songs apart.
#pragma once

#include "engine/core/color.h"
#include "engine/core/group.h"
#include "music/recording.h"

namespace engine {
class Display;
}

namespace tobbelkin {

// The faces a title shows at most.
inline constexpr int kSongTitleFaces = 5;

// One cat's face, `size` units wide, centred at (x, y) in `parent`.
void drawCatFace(engine::Display& display, engine::Group& parent, double x, double y, double size,
                 engine::Color colour);
// A group in `parent` with the faces of the song's first kSongTitleFaces notes, `step`
// apart, centred on the group's origin.
engine::Ref<engine::Group> drawSongTitle(engine::Display& display, engine::Group& parent,
                                         const Recording& song, double size, double step);

}  // namespace tobbelkin
