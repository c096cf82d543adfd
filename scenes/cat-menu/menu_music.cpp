/*
 * Wraps one audio stream and its one playback: start() loads the file if needed and replaces any
 * playback, while stop(), pause() and resume() do nothing when no playback is held.
 */
#include "scenes/cat-menu/menu_music.h"

#include "common/context.h"

namespace tobbelkin {

MenuMusic& MenuMusic::of(Context& ctx) {
  return ctx.perRun<MenuMusic>();
}

void MenuMusic::load() {
  if (!menu_music_file) menu_music_file = ctx_.engine.services.audio.loadStream(kPath);
}

void MenuMusic::start() {
  load();
  stop();
  engine::PlayOptions forever;
  forever.loops = -1;
  forever.bed = true;
  menu_music = ctx_.engine.services.audio.play(menu_music_file, forever);
  // The playback is made even with the music off, so that a later resume() has something to
  // continue.
  if (!musicOn()) pause();
}

void MenuMusic::stop() {
  if (menu_music) ctx_.engine.services.audio.stop(menu_music);
  menu_music = {};
}

void MenuMusic::pause() {
  if (menu_music) ctx_.engine.services.audio.pause(menu_music);
}

void MenuMusic::resume() {
  if (menu_music) ctx_.engine.services.audio.resume(menu_music);
}

bool MenuMusic::musicOn() const {
  const auto& data = ctx_.game.data;
  return !(data.is_object() && data.contains("music") && data["music"] == false);
}

}  // namespace tobbelkin
