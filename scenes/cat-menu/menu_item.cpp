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

// The badge's width: its own, or narrower where the safe area's left edge would cut it
// (the Learn item on a 4:3 or 3:2 screen). Its centre stays where the layout puts it.
double badgeWidth(double centreX, double leftEdge) {
  const double turn = std::abs(kBadgeTurn) * std::numbers::pi / 180;
  const double room = centreX - leftEdge - 1 - kBadgeEdge / 2 - kBadgeH / 2 * std::sin(turn);
  return std::min(kBadgeW, 2 * room / std::cos(turn));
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

  const double badgeW = badgeWidth(x - 65, ctx.absolute_x0);
  item.circulo = display.newRoundedRect(layer, x - 65, y - 120, badgeW, kBadgeH, 16);
  item.circulo->setFillColor(palette.colorFondoLight);
  item.circulo->setStroke(palette.colorBorde, kBadgeEdge);
  item.circulo->rotation = kBadgeTurn;

  // Inside the badge's frame (the label sits 3 right of and 5 below its centre); a
  // narrowed badge narrows the label's box with it.
  const TextBox labelBox{.width = std::min(w * 0.7, badgeW - 18), .height = 46, .maxLines = 2};
  item.encabezado = outlinedTitle(ctx, layer, label, x - 62, y - 115, 38, labelBox,
                                  {palette.colorLetraTitulo, palette.colorLetraBorde});
  if (auto* label_ = item.encabezado.get()) label_->rotation = kBadgeTurn;
  return item;
}

}  // namespace tobbelkin::cat_menu
