#include "scenes/cat-menu/menu_item.h"

#include "common/context.h"
#include "common/outlined_title.h"
#include "engine/core/display.h"

namespace tobbelkin::cat_menu {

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

  item.circulo = display.newRoundedRect(layer, x - 65, y - 120, 136, 64, 16);
  item.circulo->setFillColor(palette.colorFondoLight);
  item.circulo->setStroke(palette.colorBorde, 6);
  item.circulo->rotation = -20;

  item.encabezado = outlinedTitle(ctx, layer, label, x - 62, y - 115, 38, w * 0.7,
                                  {palette.colorLetraTitulo, palette.colorLetraBorde});
  if (auto* label_ = item.encabezado.get()) label_->rotation = -20;
  return item;
}

}  // namespace tobbelkin::cat_menu
