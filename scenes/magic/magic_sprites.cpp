#include "scenes/magic/magic_sprites.h"

#include "assets/sprites/animations.h"
#include "engine/core/engine.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

sprites::SpriteLibrary& library(Town& town) {
  return town.ctx.sprite_library;
}

// Stand-ins for the magic sprites until their sheets are drawn: one still picture with
// the catalogue's sequence names and timings, so the town behaves as it will.
SpritePtr standIn(Town& town, const char* picture, double width, double height,
                  engine::SequenceTable rows) {
  auto sheet = std::make_shared<engine::ImageSheet>();
  sheet->image = picture;
  sheet->sheetContentWidth = int(width);
  sheet->sheetContentHeight = int(height);
  sheet->frames.assign(3, engine::Frame{0, 0, int(width), int(height)});
  auto table = std::make_shared<const engine::SequenceTable>(std::move(rows));
  auto sprite = town.engine.display.make<engine::Sprite>(sheet, table);
  sprite->x = town.ctx.centerX();
  sprite->y = town.ctx.centerY();
  return sprite;
}

engine::Sequence row(const char* name, int count, int time, int loopCount) {
  engine::Sequence s;
  s.name = name;
  s.start = 1;
  s.count = count;
  s.time = time;
  s.loopCount = loopCount;
  return s;
}

}  // namespace

SpritePtr makeCat(Town& town, int module) {
  return sprites::crearGato(library(town), module);
}
SpritePtr makeMouse(Town& town) {
  return sprites::mouse_sprite_anim::crearRaton(library(town));
}
SpritePtr makeTrap(Town& town) {
  return sprites::mouse_sprite_anim::crearTrampa(library(town));
}
SpritePtr makeButterfly(Town& town) {
  return sprites::butterfly_orange_anim::crearMariposa(library(town));
}

std::pair<SpritePtr, SpritePtr> makeWings(Town& town, double spacing, double scale, double x,
                                          double y) {
  SpritePtr left = standIn(town, "assets/img/star.png", 158, 335, {row("normal", 3, 860, 0)});
  SpritePtr right = standIn(town, "assets/img/star.png", 158, 335, {row("normal", 3, 860, 0)});
  left->x = x - spacing / 2;
  right->x = x + spacing / 2;
  left->y = right->y = y;
  left->xScale = left->yScale = right->yScale = scale;
  right->xScale = -scale;
  return {left, right};
}
SpritePtr makePlunger(Town& town) {
  return standIn(town, "assets/img/star.png", 87, 239,
                 {row("in", 2, 200, 1), row("out", 3, 300, 1)});
}
SpritePtr makeHelicopter(Town& town) {
  return standIn(town, "assets/img/star.png", 213, 116, {row("normal", 3, 360, 0)});
}
SpritePtr makeSmoke(Town& town) {
  return standIn(town, "assets/img/piano/dream2.png", 90, 300, {row("normal", 3, 2840, 0)});
}

}  // namespace tobbelkin::magic
