// The four eye sets of guided learning, as a child sees them: each set's first frame (the
// one it opens on, held 700 ms by sets 2 and 1) already looks like that set and unlike
// every other, and the sets' faces differ from each other.
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/sprites/animations.h"
#include "assets/sprites/sprite_library.h"
#include "engine/testing/test_platform.h"
#include "tools/common/image_io.h"

namespace tobbelkin::piano {
namespace {

std::filesystem::path resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir && *dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

// A frame placed in its untrimmed box, premultiplied RGBA per pixel.
using Picture = std::vector<std::array<int, 4>>;

Picture framePicture(cairo_surface_t* sheet, const engine::Frame& f, engine::Size box) {
  const int w = int(box.width), h = int(box.height);
  Picture p(size_t(w) * h, {0, 0, 0, 0});
  const int stride = cairo_image_surface_get_stride(sheet);
  const auto* data = cairo_image_surface_get_data(sheet);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      const int bx = x + f.sourceX.value_or(0), by = y + f.sourceY.value_or(0);
      if (bx >= w || by >= h) continue;
      uint32_t v;
      std::memcpy(&v, data + (f.y + y) * stride + (f.x + x) * 4, 4);
      p[size_t(by) * w + bx] = {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255),
                                int(v >> 24)};
    }
  }
  return p;
}

// Mean difference per pixel and channel, 0 to 255.
double distance(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int c = 0; c < 4; ++c) sum += std::abs(a[i][c] - b[i][c]);
  return sum / (4.0 * a.size());
}

TEST(EyeSets, EachOpensOnItsOwnFaceAndNoTwoLookAlike) {
  engine::testing::TestPlatform platform;
  sprites::SpriteLibrary library{platform.engine};
  auto eyes = sprites::mouth_sprite_anim::crearGesto(library);
  ASSERT_TRUE(eyes);
  auto sheet = tools::readPng(resourceDir() / eyes->sheet().image);
  ASSERT_TRUE(sheet);
  cairo_surface_flush(sheet.get());

  const char* sets[] = {"ojos-hombre4", "ojos-hombre2", "ojos-hombre3", "ojos-hombre1"};
  std::vector<Picture> first, held;
  for (const char* set : sets) {
    eyes->setSequence(set);
    eyes->play();
    first.push_back(framePicture(sheet.get(), *eyes->currentFrame(), eyes->size()));
    platform.engine.advance(1000);
    held.push_back(framePicture(sheet.get(), *eyes->currentFrame(), eyes->size()));
  }
  for (size_t i = 0; i < held.size(); ++i) {
    for (size_t j = 0; j < held.size(); ++j) {
      if (i == j) continue;
      // The set coming in is nearer its own face than any other face, and the faces differ.
      EXPECT_LT(distance(first[i], held[i]), distance(first[i], held[j]))
          << sets[i] << " opens looking like " << sets[j];
      EXPECT_GT(distance(held[i], held[j]), 6) << sets[i] << " and " << sets[j];
    }
  }
}

}  // namespace
}  // namespace tobbelkin::piano
