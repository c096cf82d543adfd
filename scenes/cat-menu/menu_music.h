// The menu's looping tune, shared by the splash (which starts it), the menu and its
// settings (which pause and resume it). One per run, outside the sound registry, so no
// clean-up releases it.
#pragma once

#include "engine/core/ref.h"

namespace tobbelkin {

class Context;

class MenuMusic {
 public:
  static constexpr const char* kPath = "assets/audio/fx/menu.mp3";

  static MenuMusic& of(Context& ctx);
  explicit MenuMusic(Context& ctx) : ctx_(ctx) {}

  // Loads the stream (`menu_music_file`) unless it is loaded already.
  void load();
  // Plays it from its beginning, looping for ever (`menu_music`), paused at once when the
  // user switched the music off. Any earlier playback is stopped first.
  void start();
  void stop();
  void pause();
  void resume();
  bool musicOn() const;  // the user's setting, true unless the record says false

  engine::SoundId menu_music_file;
  engine::PlaybackId menu_music;

 private:
  Context& ctx_;
};

}  // namespace tobbelkin
