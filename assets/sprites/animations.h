// The animation modules of the catalogue: each one's sequence table (the names with which
// the scenes drive its sprites) and its factory. A factory makes a new sprite from the
// module's shared image sheet, at the content centre, on the first frame of its table's
// first sequence, not playing and in no layer: the caller inserts and places it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/sprites/sprite_library.h"
#include "engine/core/sprite.h"

namespace tobbelkin::sprites {

using SpritePtr = std::shared_ptr<engine::Sprite>;
using TablePtr = std::shared_ptr<const engine::SequenceTable>;

// The one table of all eight cats.
namespace cats_sprite_anim {
const TablePtr& sequences();
}
// Cat `variant` 1 to 8 (the modules cat1_sprite_anim .. cat8_sprite_anim): "beg".
SpritePtr crearGato(SpriteLibrary& lib, int variant);

// Magic Town's giant cat: cat `variant` drawn kGiantCatZoom times larger (shown at its
// scale divided by that), with the walk's halves and the endless begging: "paso1",
// "paso2", "beg-infinite".
namespace giant_cat_anim {
const TablePtr& sequences();
SpritePtr crearGatoGigante(SpriteLibrary& lib, int variant);  // "paso1"
}  // namespace giant_cat_anim

namespace click_sprite_anim {
const TablePtr& sequences();
SpritePtr crearClick(SpriteLibrary& lib);  // "normal"
}  // namespace click_sprite_anim

namespace jet_sprite_anim {
const TablePtr& sequences();
// At (x, y), turned -90 degrees so the upright jet lies with its nose to the left.
SpritePtr crearJet(SpriteLibrary& lib, double x, double y);
}  // namespace jet_sprite_anim

// The mouse and its trap share one picture, each with its own table.
namespace mouse_sprite_anim {
const TablePtr& mouseSequences();
const TablePtr& trapSequences();
SpritePtr crearRaton(SpriteLibrary& lib);   // "idle"
SpritePtr crearTrampa(SpriteLibrary& lib);  // "normal"
}  // namespace mouse_sprite_anim

namespace owl_sprite_anim {
const TablePtr& sequences();
SpritePtr crearBuho(SpriteLibrary& lib);  // "rotate"
}  // namespace owl_sprite_anim

namespace bird_sprite_anim {
const TablePtr& sequences();
SpritePtr crearPajaro(SpriteLibrary& lib);  // "normal"
}  // namespace bird_sprite_anim

namespace butterfly_orange_anim {
const TablePtr& sequences();
SpritePtr crearMariposa(SpriteLibrary& lib);  // "vuelo"
}  // namespace butterfly_orange_anim

namespace mouth_sprite_anim {
const TablePtr& sequences();
SpritePtr crearGesto(SpriteLibrary& lib);  // "ojos-hombre1"
}  // namespace mouth_sprite_anim

namespace mushroom_anim {
const TablePtr& sequences();
SpritePtr crearSeta(SpriteLibrary& lib);  // "blue"
}  // namespace mushroom_anim

namespace mushroom_red_anim {
const TablePtr& sequences();
SpritePtr crearSeta(SpriteLibrary& lib);  // "sat"
}  // namespace mushroom_red_anim

namespace sheep_sprite_anim {
const TablePtr& sequences();
SpritePtr crearSheep(SpriteLibrary& lib);  // "eating"
}  // namespace sheep_sprite_anim

// Magic Town's sprites.
namespace flame_sprite_anim {
const TablePtr& sequences();
SpritePtr crearFuego(SpriteLibrary& lib);  // "green"; "purple" and "yellow" by name
}  // namespace flame_sprite_anim

namespace helicopter_sprite_anim {
const TablePtr& sequences();
SpritePtr crearHelicoptero(SpriteLibrary& lib);  // "normal"
}  // namespace helicopter_sprite_anim

namespace plunge_sprite_anim {
const TablePtr& sequences();
SpritePtr crearChupon(SpriteLibrary& lib);  // "in" (landing); "out" is its pop
}  // namespace plunge_sprite_anim

namespace smoke_sprite_anim {
const TablePtr& sequences();
SpritePtr crearHumo(SpriteLibrary& lib);  // "normal"
}  // namespace smoke_sprite_anim

// "normal" loops; "normal-1" .. "normal-10" play the crackle that many times and end.
namespace spark_sprite_anim {
const TablePtr& sequences();
SpritePtr crearChispa(SpriteLibrary& lib);  // "normal"
}  // namespace spark_sprite_anim

namespace wing_sprite_anim {
const TablePtr& sequences();
struct WingPair {
  SpritePtr left, right;
};
// Two wings `spacing` apart centred on (x, y), both at `scale`; the right one mirrored.
// Both "normal", not playing.
WingPair crearAlas(SpriteLibrary& lib, double spacing, double scale, double x, double y);
}  // namespace wing_sprite_anim

namespace wizard_sprite_anim {
const TablePtr& sequences();
SpritePtr crearMago(SpriteLibrary& lib);  // "idle"
}  // namespace wizard_sprite_anim

// Every (sheet, table) pair of the catalogue, for tools that show them all.
struct CatalogueEntry {
  const char* module;
  std::string sheet;
  TablePtr sequences;
};
std::vector<CatalogueEntry> catalogue();

}  // namespace tobbelkin::sprites
