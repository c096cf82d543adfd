#include "tools/common/button.h"

namespace tools {

namespace {
// The lip shows below the face, as the side of a raised disc: touchable at a glance.
constexpr double kLipShare = 0.04;
// Buttons are shown small (scale 0.2 to 0.4): a heavier outline than 3% stays visible.
constexpr double kOutlineShare = 0.04;
}  // namespace

ButtonFace buttonFace(const Canvas& canvas) {
  const double size = std::min(canvas.width(), canvas.height());
  const double outline = size * kOutlineShare;
  const double lip = size * kLipShare;
  const double radius = (size - lip - outline) / 2 - 1;
  return {canvas.width() / 2.0, canvas.height() / 2.0 - lip / 2, radius, outline};
}

ButtonFace drawRoundButton(Canvas& canvas, Rgb colour) {
  const ButtonFace face = buttonFace(canvas);
  const double lip = std::min(canvas.width(), canvas.height()) * kLipShare;
  canvas.shape(circle(face.cx, face.cy + lip, face.radius),
               {.fill = colour.darker(0.35), .outline = face.outline});
  canvas.shape(circle(face.cx, face.cy, face.radius),
               {.fill = colour,
                .outline = face.outline,
                .band = Band{colour.darker(0.15), 0, face.radius * 0.12}});
  // the gloss: a soft light patch on the upper left, inside the face
  canvas.shape(ellipse(face.cx - face.radius * 0.4, face.cy - face.radius * 0.5, face.radius * 0.28,
                       face.radius * 0.16),
               {.fill = colour.lighter(0.6), .alpha = 0.8});
  return face;
}

void symbolStroke(Canvas& canvas, const PathFn& path, double width, const ButtonFace& face) {
  canvas.stroke(path, width + 2 * face.outline, house::outline);
  canvas.stroke(path, width, house::white);
}

}  // namespace tools
