// A menu item: a picture in a red rounded frame with a tilted label badge at its top
// left. Taps are handled on the picture.
#pragma once

#include <string>

#include "common/stroked_text.h"
#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/shapes.h"

namespace tobbelkin {
class Context;
}

namespace tobbelkin::cat_menu {

struct MenuItem {
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::RoundedRect> cuadro;   // the frame
  engine::Ref<engine::RoundedRect> circulo;  // the badge
  stroked_text::StrokedText encabezado;      // the label
};

MenuItem buildMenuItem(Context& ctx, double x, double y, double w, double h,
                       const std::string& label, const std::string& pictureName,
                       engine::Group& layer);

}  // namespace tobbelkin::cat_menu
