#include "scenes/cat-menu/menu_item.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/context.h"
#include "common/outlined_title.h"
#include "engine/core/display.h"

namespace tobbelkin::cat_menu {

namespace {

constexpr double kBadgeW = 136, kBadgeH = 64, kBadgeTurn = -20, kBadgeEdge = 6;
constexpr double kLabelSize = 38;
// No badge label is drawn smaller than this (or than the language's own size, when that
// is smaller): a few points at 4:3 could not be read.
constexpr double kLabelFloor = 21;

struct Badge {
  double width, height;
  TextBox label;
};

// The badge at its own size, or grown (wider, then taller for a second line) where its
// label would shrink below the floor; never wider than the card and a little more (it
// leans out over the card's top-left corner).
Badge badgeFor(Context& ctx, const std::string& label, double cardWidth) {
  const double floor = std::min(kLabelFloor, kLabelSize + ctx.font_size_offset);
  engine::Metrics& metrics = ctx.engine.display.metrics();
  Badge badge{};
  for (double grow : {1.0, 1.15, 1.3, 1.45, 1.6}) {
    const double width = std::min(kBadgeW * grow, cardWidth + 44);
    const double height = grow > 1.2 ? kBadgeH * 1.3 : kBadgeH;
    const double labelWidth = grow > 1 ? width - 18 : std::min(cardWidth * 0.7, width - 18);
    badge = {width, height, {.width = labelWidth, .height = height - 18, .maxLines = 2}};
    engine::TextStyle style = languageStyle(ctx, label, kLabelSize, badge.label);
    style.strokeWidth = TitleLook{}.strokeWidth;  // the outline takes room too
    if (metrics.textLayout(style).fontSize >= floor) break;
  }
  return badge;
}

// The badge's centre: where the layout puts it, or moved right where the safe area's left
// edge would cut it (the Learn item on a 4:3 or 3:2 screen).
double badgeCentre(double centreX, double leftEdge, const Badge& badge) {
  const double turn = std::abs(kBadgeTurn) * std::numbers::pi / 180;
  const double half =
      badge.width / 2 * std::cos(turn) + kBadgeEdge / 2 + badge.height / 2 * std::sin(turn) + 1;
  return std::max(centreX, leftEdge + half);
}

}  // namespace

MenuItem buildMenuItem(Context& ctx, double x, double y, double w, double h,
                       const std::string& label, const std::string& pictureName,
                       engine::Group& layer) {
  auto& display = ctx.engine.display;
  const auto& palette = ctx.palette;
  MenuItem item;
  item.picture =
      display.newImageRect(layer, "assets/img/" + pictureName + ".png", w * 0.98, h * 0.98);
  item.picture->x = x;
  item.picture->y = y;

  item.cuadro = display.newRoundedRect(layer, x, y, w, h, 16);
  item.cuadro->setFill(engine::Paint::none());
  item.cuadro->setStroke(palette.colorBordeSeleccionado, 10);

  const Badge badge = badgeFor(ctx, label, w);
  const double badgeX = badgeCentre(x - 65, ctx.absolute_x0, badge);
  item.circulo = display.newRoundedRect(layer, badgeX, y - 120, badge.width, badge.height, 16);
  item.circulo->setFillColor(palette.colorFondoLight);
  item.circulo->setStroke(palette.colorBorde, kBadgeEdge);
  item.circulo->rotation = kBadgeTurn;

  // Inside the badge's frame (the label sits 3 right of and 5 below its centre).
  item.encabezado = outlinedTitle(ctx, layer, label, badgeX + 3, y - 115, kLabelSize,
                                  badge.label, {palette.colorLetraTitulo, palette.colorLetraBorde});
  if (auto* label_ = item.encabezado.get()) label_->rotation = kBadgeTurn;
  return item;
}

}  // namespace tobbelkin::cat_menu
