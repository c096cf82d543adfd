/*
 * Walks the effect table and files each sound id under its key; an effect that fails to load gets
 * no entry.
 */
#include "scenes/purrbox/room_sounds.h"

#include "common/context.h"

namespace tobbelkin::purrbox {

void loadRoomSounds(Context& ctx) {
  engine::Audio& audio = ctx.engine.services.audio;
  for (const Effect& effect : kEffects) {
    const engine::SoundId id =
        effect.stream ? audio.loadStream(effect.path) : audio.loadSound(effect.path);
    if (id) ctx.sonidos[effect.key] = id;
  }
}

}  // namespace tobbelkin::purrbox
