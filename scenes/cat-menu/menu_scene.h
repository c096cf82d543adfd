// The scene "cat-menu": the hub. A scrolling landscape behind three big items (the piano,
// Learn and GAMES), four cats walking in place, corner buttons to quit and to the
// settings, December snow, and the rating prompt on every arrival.
#pragma once

namespace tobbelkin {

class Context;

void registerCatMenuScene(Context& ctx);

}  // namespace tobbelkin
