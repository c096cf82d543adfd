// The app's colours and the tiled texture of dialog panels.
#pragma once

#include "engine/core/color.h"
#include "engine/core/paint.h"

namespace tobbelkin {

struct Palette {
  engine::Color colorFondo = engine::Color::rgb(255, 214, 139);           // the app's background
  engine::Color colorFondoLight = engine::Color::rgb(255, 238, 209);      // menu item labels
  engine::Color colorBorde = engine::Color::rgb(140, 212, 40);            // green dialog frame
  engine::Color colorBordeSeleccionado = engine::Color::rgb(198, 10, 9);  // prompts, items
  engine::Color colorLetraTitulo = engine::Color::rgb(255, 195, 76);      // outlined titles
  engine::Color colorLetraTituloBorde = engine::Color::rgb(198, 10, 9);
  engine::Color colorLetra = engine::Color::rgb(255, 255, 255);  // plain labels
  engine::Color colorLetraBorde = engine::Color::rgb(198, 10, 9);
  // The tiled texture of dialog panels (see Common::texturedPanel).
  const char* paint = "assets/img/textura_fondo.jpg";
};

}  // namespace tobbelkin
