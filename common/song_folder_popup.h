// The parent area's word on songs from MIDI files: where the songs folder is (the data
// folder's "songs", made when it is not there yet), that files put there are read at the
// next launch, and how many the last launch took and refused. A pop-up over the area, since a whole path is far wider
// than the area's label column.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Group;
}

namespace tobbelkin {

class Context;

// Shows the pop-up in `layer` (the parent area's); `closed` runs when its OK is tapped.
void showSongFolder(Context& ctx, engine::Group& layer, std::function<void()> closed);

// The songs folder as the pop-up shows it.
std::string songFolderShown(Context& ctx);

// `path` in at most `maxChars` characters: whole folders are dropped from the middle for
// "…" (the first and the last kept, as "~/…/tobbelkin/songs"), and a last folder too long
// on its own is cut in its middle. Characters are counted as code points.
std::string shortenPath(const std::string& path, size_t maxChars);

}  // namespace tobbelkin
