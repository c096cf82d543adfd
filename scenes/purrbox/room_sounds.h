// The Kitty Room's effects: loaded into `sonidos` on every entry (the clean-up releases
// them when the room is left), the three television tunes as streams.
#pragma once

#include <array>

namespace tobbelkin {
class Context;
}

namespace tobbelkin::purrbox {

struct Effect {
  const char* key;   // its name in `sonidos`
  const char* path;  // under assets/audio/fx/
  bool stream;
};

inline constexpr std::array<Effect, 28> kEffects{{
    {"leche_fx", "assets/audio/fx/fx_leche.mp3", false},
    {"buho_fx1", "assets/audio/fx/fx_owl.mp3", false},
    {"buho_fx2", "assets/audio/fx/fx_owl2.mp3", false},
    {"raton_queso_dia", "assets/audio/fx/fx_raton_queso_dia.mp3", false},
    {"raton_no_queso_dia", "assets/audio/fx/fx_raton_no_queso_dia.mp3", false},
    {"raton_queso_noche", "assets/audio/fx/fx_raton_queso_noche.mp3", false},
    {"raton_no_queso_noche", "assets/audio/fx/fx_raton_no_queso_noche.mp3", false},
    {"lana_fx", "assets/audio/fx/fx_lana.mp3", false},
    {"reloj_fx", "assets/audio/fx/fx_reloj.mp3", false},
    {"caja_dia_fx", "assets/audio/fx/fx_caja_dia.mp3", false},
    {"caja_noche_fx", "assets/audio/fx/fx_caja_noche.mp3", false},
    {"maceta_fx", "assets/audio/fx/fx_maceta.mp3", false},
    {"maceta2_fx", "assets/audio/fx/fx_maceta2.mp3", false},
    {"cuadro_fx", "assets/audio/fx/fx_cuadro.mp3", false},
    {"silla_fx", "assets/audio/fx/fx_silla.mp3", false},
    {"tv_music_1", "assets/audio/fx/fx_tvmusic1.mp3", true},
    {"tv_music_2", "assets/audio/fx/fx_tvmusic2.mp3", true},
    {"tv_music_3", "assets/audio/fx/fx_tvmusic3.mp3", true},
    {"flor_fx", "assets/audio/fx/whistle.mp3", false},
    {"pelota_fx", "assets/audio/fx/fx_ball.mp3", false},
    {"scratch_fx", "assets/audio/fx/fx_scratch.mp3", false},
    {"phone_fx", "assets/audio/fx/fx_phone.mp3", false},
    {"switch_fx", "assets/audio/fx/fx_switch.mp3", false},
    {"jarron_fx", "assets/audio/fx/fx_jarron_raton.mp3", false},
    {"jarron_fx2", "assets/audio/fx/fx_jarron_raton2.mp3", false},
    // The room's own things: cloth, wood and the window.
    {"puff_fx", "assets/audio/fx/fx_puff.mp3", false},
    {"knock_fx", "assets/audio/fx/fx_knock.mp3", false},
    {"nube_fx", "assets/audio/fx/fx_nube.mp3", false},
}};

// Loads every effect into `sonidos`. One that is missing or broken gets the audio
// service's log line naming its file and stays silent.
void loadRoomSounds(Context& ctx);

}  // namespace tobbelkin::purrbox
