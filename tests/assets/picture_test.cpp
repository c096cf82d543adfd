// The app's own control pictures and fonts, as the generators built them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/assets/resource_dir.h"
#include "tools/common/image_io.h"
#include "tools/common/svg.h"

namespace fs = std::filesystem;

namespace tobbelkin::assets {
namespace {

fs::path resource(const std::string& path) {
  return resourceDir() / path;
}

int alphaAt(cairo_surface_t* surface, int x, int y) {
  return tools::pixelAt(surface, x, y) >> 24;
}

int channelDistance(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
  return sum;
}

// Mean colour distance between column (or row) i and the next one, wrapping at the edge.
double stepAcross(cairo_surface_t* tile, int i, bool columns) {
  const int size = cairo_image_surface_get_width(tile);
  const int next = (i + 1) % size;
  double sum = 0;
  for (int j = 0; j < size; ++j) {
    sum += columns ? channelDistance(tools::pixelAt(tile, i, j), tools::pixelAt(tile, next, j))
                   : channelDistance(tools::pixelAt(tile, j, i), tools::pixelAt(tile, j, next));
  }
  return sum / size;
}

TEST(SvgOutputPath, MirrorsThePictureFolder) {
  EXPECT_EQ(tools::svgOutputPath("assets/img/exit.svg"), "assets/img/exit.png");
  EXPECT_EQ(tools::svgOutputPath("assets/img/flags/es_btn.svg"), "assets/img/flags/es_btn.png");
  EXPECT_EQ(tools::svgOutputPath("assets/img/tile.jpg.svg"), "assets/img/tile.jpg");
  EXPECT_EQ(tools::svgOutputPath("assets/img/a.png.svg"), "assets/img/a.png");
}

TEST(PanelTexture, IsSquareOpaqueAndJoinsItselfWithoutASeam) {
  auto tile = tools::readJpeg(resource("assets/img/textura_fondo.jpg"));
  ASSERT_TRUE(tile);
  const int size = cairo_image_surface_get_width(tile.get());
  ASSERT_EQ(size, cairo_image_surface_get_height(tile.get()));
  ASSERT_GE(size, 64);
  for (bool columns : {true, false}) {
    double inside = 0;
    for (int i = 0; i + 1 < size; ++i) inside += stepAcross(tile.get(), i, columns);
    inside /= size - 1;
    // the step over the wrap-around edge is no bigger than a typical step inside
    EXPECT_LE(stepAcross(tile.get(), size - 1, columns), 2 * inside + 2)
        << (columns ? "left and right edges" : "top and bottom edges") << " do not join";
  }
}

// The exit button is drawn smaller (150 px) than the others, so that at the scales the
// scenes give it (0.3 at the top left, 0.44 in the menu's corner) it lies whole on screen.
TEST(RoundButtons, AreBigDiscsOnATransparentGround) {
  const struct {
    const char* path;
    int size;
  } buttons[] = {{"assets/img/cerrar.png", 256}, {"assets/img/ok.png", 256}, {"assets/img/exit.png", 150}};
  for (const auto& b : buttons) {
    auto button = tools::readPng(resource(b.path));
    ASSERT_TRUE(button) << b.path;
    cairo_surface_t* s = button.get();
    EXPECT_EQ(cairo_image_surface_get_width(s), b.size) << b.path;
    EXPECT_EQ(cairo_image_surface_get_height(s), b.size) << b.path;
    const int last = b.size - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
      EXPECT_EQ(alphaAt(s, x, y), 0) << b.path << " corner " << x << "," << y;
    }
    // Probes on the face, in 256ths of the picture.
    for (auto [x, y] : {std::pair{128, 40}, {40, 128}, {216, 128}, {128, 210}}) {
      EXPECT_EQ(alphaAt(s, x * b.size / 256, y * b.size / 256), 255) << b.path << " face " << x << "," << y;
    }
  }
}

TEST(Fonts, AreTrueTypeOrOpenTypeFiles) {
  for (const char* name : {"fuente.ttf", "fuente_ar.ttf", "fuente_ru.ttf", "fuente_zh.ttf",
                           "fuente_ko.ttf", "fuente_ja.ttf"}) {
    std::ifstream in(resource(name), std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::string magic(4, '\0');
    in.read(magic.data(), 4);
    const bool font = magic == std::string("\0\1\0\0", 4) || magic == "OTTO" || magic == "ttcf" ||
                      magic == "true";
    EXPECT_TRUE(font) << name << " is not a font file";
  }
}

}  // namespace
}  // namespace tobbelkin::assets
