#include "scenes/magic/magic_sounds.h"

#include "common/context.h"
#include "engine/core/engine.h"

namespace tobbelkin::magic {
namespace {

struct TownSound {
  const char* key;
  const char* path;
};

// The landing plunger asks for `pop` too, which nobody registers: it stays silent.
constexpr TownSound kSounds[] = {
    {"window1", "assets/audio/magic/open_window1.mp3"},
    {"window2", "assets/audio/magic/open_window2.mp3"},
    {"window3", "assets/audio/magic/open_window3.mp3"},
    {"window4", "assets/audio/magic/open_window4.mp3"},
    {"window5", "assets/audio/magic/open_window5.mp3"},
    {"window_close", "assets/audio/magic/close_window.mp3"},
    {"door1", "assets/audio/magic/open_door1.mp3"},
    {"door2", "assets/audio/magic/open_door2.mp3"},
    {"door3", "assets/audio/magic/open_door3.mp3"},
    {"falling_pocima1", "assets/audio/magic/falling_pocima1.mp3"},
    {"falling_pocima2", "assets/audio/magic/falling_pocima2.mp3"},
    {"hoya", "assets/audio/magic/hoya_fx.mp3"},
    {"rayos", "assets/audio/magic/rayos1_fx.mp3"},
    {"rayos_potentes", "assets/audio/magic/rayos2_fx.mp3"},
    {"drama", "assets/audio/magic/drama.mp3"},
    {"chimenea", "assets/audio/magic/chimenea.mp3"},
    {"chimenea_fin", "assets/audio/magic/chimenea_fin.mp3"},  // the fire dying down
    {"falling_cat1", "assets/audio/magic/falling_cat1.mp3"},
    {"falling_cat2", "assets/audio/magic/falling_cat2.mp3"},
    {"mariposa", "assets/audio/magic/mariposa.mp3"},
    {"chupon1", "assets/audio/magic/chupon1.mp3"},
    {"chupon2", "assets/audio/magic/chupon2.mp3"},
    {"chupon_suelo1", "assets/audio/magic/chupon_suelo1.mp3"},
    {"chupon_suelo2", "assets/audio/magic/chupon_suelo2.mp3"},
    {"mago", "assets/audio/magic/mago_talk.mp3"},
    {"mago_nube", "assets/audio/magic/mago_nube.mp3"},
    {"mago_gatozilla", "assets/audio/magic/mago_gatozila.mp3"},
    {"grande", "assets/audio/magic/grande.mp3"},
    {"star_1", "assets/audio/magic/star_1.mp3"},
    {"star_2", "assets/audio/magic/star_2.mp3"},
    {"star_3", "assets/audio/magic/star_3.mp3"},
    {"star_4", "assets/audio/magic/star_4.mp3"},
    {"star_5", "assets/audio/magic/star_5.mp3"},
    {"bandera_observatorio1", "assets/audio/magic/bandera_observatorio1.mp3"},
    {"bandera_observatorio2", "assets/audio/magic/bandera_observatorio2.mp3"},
    // The big moments: a building rising, the giant cat's steps, its yawn before the
    // collapse and its "mrrp" as it sits, and the town going in a whoosh of dust.
    {"edificio", "assets/audio/magic/edificio.mp3"},
    {"paso_gigante1", "assets/audio/magic/paso_gigante1.mp3"},
    {"paso_gigante2", "assets/audio/magic/paso_gigante2.mp3"},
    {"gatozilla_bostezo", "assets/audio/magic/gatozilla_bostezo.mp3"},
    {"gatozilla_mrrp", "assets/audio/magic/gatozilla_mrrp.mp3"},
    {"derrumbe", "assets/audio/magic/derrumbe.mp3"},
    // The Kitty Room's mouse, who visits the town's trap and books too.
    {"raton_queso", "assets/audio/fx/fx_raton_queso_noche.mp3"},
    {"raton_no_queso", "assets/audio/fx/fx_raton_no_queso_dia.mp3"},
    {"raton_escondido", "assets/audio/fx/fx_jarron_raton2.mp3"},
};

}  // namespace

void registerSounds(Context& ctx) {
  for (const TownSound& sound : kSounds)
    ctx.sonidos[sound.key] = ctx.engine.services.audio.loadSound(sound.path);
}

}  // namespace tobbelkin::magic
