/*
 * Fits a content area to a screen with one scale and two centring offsets, which the point
 * conversions then apply or undo. The safe area is divided by the same scale, so its bounds come
 * out in content units.
 */
#include "engine/core/viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Viewport::fit(double contentWidth, double contentHeight, double screenWidth,
                       double screenHeight, Insets insets) {
  Viewport v;
  v.contentWidth = contentWidth;
  v.contentHeight = contentHeight;
  v.screenWidth = screenWidth;
  v.screenHeight = screenHeight;
  v.insets = insets;
  // Unless all four sizes are positive the scale keeps its default of 1. For 720 x 480 on 1920 x
  // 1080 the smaller ratio, 2.25, wins, giving offsets of 150 and 0.
  if (contentWidth > 0 && contentHeight > 0 && screenWidth > 0 && screenHeight > 0)
    v.scale = std::min(screenWidth / contentWidth, screenHeight / contentHeight);
  v.offsetX = (screenWidth - contentWidth * v.scale) / 2;
  v.offsetY = (screenHeight - contentHeight * v.scale) / 2;
  return v;
}

Point Viewport::screenToContent(Point p) const {
  return {(p.x - offsetX) / scale, (p.y - offsetY) / scale};
}

Point Viewport::contentToScreen(Point p) const {
  return {p.x * scale + offsetX, p.y * scale + offsetY};
}

Size Viewport::safeAreaSize() const {
  // Insets larger than the screen give a size of zero, not a negative one.
  return {std::max(0.0, screenWidth - insets.left - insets.right) / scale,
          std::max(0.0, screenHeight - insets.top - insets.bottom) / scale};
}

SafeBounds Viewport::safeBounds(Size safeArea, double contentWidth, double contentHeight) {
  double dx = (safeArea.width - contentWidth) / 2, dy = (safeArea.height - contentHeight) / 2;
  return {-std::abs(dx), dx + contentWidth, -std::abs(dy), dy + contentHeight};
}

}  // namespace engine
