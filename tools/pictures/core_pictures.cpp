// The pictures of the app's own controls, drawn in code: the panel texture behind dialogs
// and the round close and OK buttons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/common/button.h"
#include "tools/common/canvas.h"
#include "tools/common/generator.h"
#include "tools/common/lcg.h"

namespace {

using tools::Canvas;
using tools::Lcg;
using tools::Rgb;

constexpr double kTau = 2 * std::numbers::pi;

// A sum of waves that each fit a whole number of times into the tile: the texture joins
// itself on every side without a seam.
struct Wave {
  // Whole cycles across and down the tile. They are integers because a fraction would leave a step
  // at the edge; a negative fx slants the wave the other way.
  int fx, fy;
  double phase, amplitude;
};

// Each wave takes its draws in the order fy, fx, sign, phase, and changing that order changes the
// texture. With maxFrequency 6, two draws of 0.5 give fy = 4 and fx = 1.
std::vector<Wave> tileWaves(Lcg& random, int count, int maxFrequency, double amplitude) {
  std::vector<Wave> waves;
  for (int i = 0; i < count; ++i) {
    // Starting at 1 keeps the square root below from being zero when fx is 0.
    int fy = 1 + int(random.next() * maxFrequency);
    int fx = int(random.next() * maxFrequency * 0.5);  // mostly across y: a soft level grain
    if (random.next() < 0.5) fx = -fx;
    // Finer waves get weaker: fx = 3, fy = 4 has length 5 and so a fifth of the amplitude.
    waves.push_back({fx, fy, random.next() * kTau, amplitude / std::sqrt(fx * fx + fy * fy)});
  }
  return waves;
}

// Here u and v are fractions of the tile. Adding 1 to either adds whole turns to every sine, so
// the sum repeats exactly.
double waveSum(const std::vector<Wave>& waves, double u, double v) {
  double sum = 0;
  for (const Wave& w : waves) sum += w.amplitude * std::sin(kTau * (w.fx * u + w.fy * v) + w.phase);
  return sum;
}

// A warm, quiet panel texture, shown tiled in 64x64 squares.
void drawPanelTexture(tools::Manifest& manifest) {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  // The fixed seed repeats the same texture on every run. Both wave sets draw from this one
  // sequence, so the broad set must stay first.
  Lcg random(20240611);
  const auto broad = tileWaves(random, 24, 6, 0.5);
  const auto fine = tileWaves(random, 48, 24, 0.35);
  const Rgb base = Rgb::of(246, 200, 130);
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < kSize; ++y) {
    // The stride counts bytes, so it is applied to the byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < kSize; ++x) {
      const double u = double(x) / kSize, v = double(y) / kSize;
      // The clamp holds the tint to at most 0.14 lighter or 0.08 darker, however many waves peak
      // together.
      const double t = std::clamp(waveSum(broad, u, v) + waveSum(fine, u, v), -1.0, 1.0);
      const Rgb c = t > 0 ? base.lighter(t * 0.14) : base.darker(-t * 0.08);
      // Maps 0..1 to 0..255, so 0.5 becomes 128. A value above 1 would spill into the neighbouring
      // channel's bits.
      auto channel = [](double value) { return uint32_t(std::lround(value * 255)); };
      row[x] = 0xff000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
    }
  }
  // Cairo has to be told that the pixels were changed without its drawing calls.
  cairo_surface_mark_dirty(canvas.surface());
  canvas.saveJpeg(manifest, "assets/img/textura_fondo.jpg", 92);
}

// The cross is two separate strokes. Each end lies 0.42 of the radius away on both axes, about
// 0.59 from the centre.
void drawCloseButton(tools::Manifest& manifest) {
  Canvas canvas(256, 256);
  const auto face = tools::drawRoundButton(canvas, Rgb::of(232, 86, 72));
  const double arm = face.radius * 0.42;
  const double x = face.cx, y = face.cy;
  tools::symbolStroke(
      canvas,
      [=](cairo_t* cr) {
        cairo_move_to(cr, x - arm, y - arm);
        cairo_line_to(cr, x + arm, y + arm);
        cairo_move_to(cr, x + arm, y - arm);
        cairo_line_to(cr, x - arm, y + arm);
      },
      face.radius * 0.26, face);
  canvas.savePng(manifest, "assets/img/cerrar.png");
}

// The tick is one stroke through three points; y grows downwards, so the middle point is the
// lowest.
void drawOkButton(tools::Manifest& manifest) {
  Canvas canvas(256, 256);
  const auto face = tools::drawRoundButton(canvas, Rgb::of(112, 192, 78));
  const double r = face.radius, x = face.cx, y = face.cy;
  tools::symbolStroke(canvas,
                      Canvas::polyline({{x - r * 0.48, y + r * 0.02},
                                        {x - r * 0.12, y + r * 0.38},
                                        {x + r * 0.5, y - r * 0.34}}),
                      r * 0.26, face);
  canvas.savePng(manifest, "assets/img/ok.png");
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  drawPanelTexture(manifest);
  drawCloseButton(manifest);
  drawOkButton(manifest);
  manifest.commit();
}
