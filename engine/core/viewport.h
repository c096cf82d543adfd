// Letterbox math: the content area (720 x 480) scaled as large as fits the screen, always
// wholly visible, centred, with margin on the axis where the screen has more room.
#pragma once

#include "engine/core/geometry.h"

namespace engine {

struct Insets {
  double left = 0, top = 0, right = 0, bottom = 0;  // in screen pixels
};

// The edges of the safe visible area in content units (x0 may be negative).
struct SafeBounds {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool operator==(const SafeBounds&) const = default;
};

struct Viewport {
  double contentWidth = 720, contentHeight = 480;
  double screenWidth = 720, screenHeight = 480;  // pixels
  double scale = 1;                              // pixels per content unit
  double offsetX = 0, offsetY = 0;               // screen pixel of content (0, 0)
  Insets insets;

  static Viewport fit(double contentWidth, double contentHeight, double screenWidth,
                      double screenHeight, Insets insets = {});
  Point screenToContent(Point p) const;
  Point contentToScreen(Point p) const;
  // The safe area (the screen less the insets) in content units.
  Size safeAreaSize() const;
  SafeBounds bounds() const { return safeBounds(safeAreaSize(), contentWidth, contentHeight); }
  // x0 = -|(SW - W) / 2|, x1 = (SW - W) / 2 + W, likewise for y.
  static SafeBounds safeBounds(Size safeArea, double contentWidth, double contentHeight);
};

}  // namespace engine
