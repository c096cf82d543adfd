// The scene "restart": shows nothing, waits 200 ms and goes back to the scene it was
// entered from, which is then built afresh (after a change of language, in the new one).
#pragma once

namespace tobbelkin {

class Context;

inline constexpr int kRestartDelayMs = 200;

void registerRestartScene(Context& ctx);

}  // namespace tobbelkin
