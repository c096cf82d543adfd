// The piano as a child with a colour-vision deficiency sees it: the headless binary's
// shots of free play and of guided learning, each pixel taken through the simulation of
// protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full
// severity, in linear RGB), then compared in CIELAB. Neighbouring keys, and the next key's
// light against the keys beside it and against the same key unlit, must stay apart by at
// least kLeastDeltaE.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scenes/piano/keyboard_layout.h"
#include "tools/common/image_io.h"

namespace fs = std::filesystem;

namespace tobbelkin::piano {
namespace {

// Two colours 10 apart in CIELAB (ΔE 1976) are told apart at a glance by most eyes.
constexpr double kLeastDeltaE = 10;

using Rgb3 = std::array<double, 3>;
using Matrix = std::array<Rgb3, 3>;

struct Vision {
  const char* name;
  Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

double toLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// An sRGB pixel (0..255) as seen with `v`, in CIELAB (D65).
Rgb3 seenLab(const Rgb3& srgb, const Vision& v) {
  Rgb3 lin{}, sim{};
  for (int i = 0; i < 3; ++i) lin[i] = toLinear(srgb[i] / 255);
  for (int i = 0; i < 3; ++i)
    sim[i] = std::clamp(v.m[i][0] * lin[0] + v.m[i][1] * lin[1] + v.m[i][2] * lin[2], 0.0, 1.0);
  const double X = (0.4124 * sim[0] + 0.3576 * sim[1] + 0.1805 * sim[2]) / 0.95047;
  const double Y = 0.2126 * sim[0] + 0.7152 * sim[1] + 0.0722 * sim[2];
  const double Z = (0.0193 * sim[0] + 0.1192 * sim[1] + 0.9505 * sim[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double deltaE(const Rgb3& a, const Rgb3& b, const Vision& v) {
  const Rgb3 la = seenLab(a, v), lb = seenLab(b, v);
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

struct Shot {
  tools::SurfacePtr picture;
  double scale = 1;
  VisibleArea area;
  // The colour of a key's face at a place no label, shape or rim covers: a white key near
  // its left edge between the black keys and its shape, a black key near its top.
  Rgb3 keyColour(const KeySpec& key) const {
    const double x = key.negra ? key.x : key.x - key.width * 0.36;
    const double y = key.negra ? key.top() + 15 : key.y + 6;
    const uint32_t p = tools::pixelAt(picture.get(), int((x - area.left) * scale),
                                      int((y - area.top) * scale));
    return {double(p >> 16 & 255), double(p >> 8 & 255), double(p & 255)};
  }
};

// A shot of the piano in `modo` on a screen of w x h, taken by the headless binary.
Shot shoot(const std::string& modo, int w, int h, int waitMs) {
  const fs::path dir = fs::path(COLOUR_VISION_OUT) / (modo + std::to_string(w));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "script.txt") << "wait " << waitMs << "\nshot " << (dir / "shot.png").string()
                                    << "\n";
  const std::string cmd = std::string(TOBBELKIN_BINARY) + " --headless --screen " +
                          std::to_string(w) + "x" + std::to_string(h) +
                          " --scene piano --modo " + modo + " --seed 3 --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                          " > " + (dir / "out.txt").string() + " 2>&1";
  const int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
  Shot shot;
  shot.picture = tools::readPng(dir / "shot.png");
  shot.scale = std::min(w / 720.0, h / 480.0);
  const double cw = w / shot.scale, ch = h / shot.scale;
  shot.area = {-(cw - 720) / 2, (cw - 720) / 2 + 720, -(ch - 480) / 2, (ch - 480) / 2 + 480};
  return shot;
}

// Keys side by side on the keyboard: each white key and the next, and each black key
// with the white keys on both sides.
std::vector<std::pair<int, int>> neighbours(const std::vector<KeySpec>& keys) {
  std::vector<std::pair<int, int>> pairs;
  int lastWhite = 0;
  for (const KeySpec& key : keys) {
    if (key.negra) {
      pairs.push_back({lastWhite, key.numero});
      if (key.numero < int(keys.size())) pairs.push_back({key.numero, key.numero + 1});
      continue;
    }
    if (lastWhite) pairs.push_back({lastWhite, key.numero});
    lastWhite = key.numero;
  }
  return pairs;
}

class ColourVision : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ColourVision, NeighbouringKeysAndTheNextKeysLightStayApart) {
  const auto [w, h] = GetParam();
  const Shot free = shoot("pentagrama", w, h, 1200);
  // Guided learning's first song waits at its C3 (its first phrase plays from 700 ms and
  // starts on that key too).
  const Shot guided = shoot("guiado", w, h, 600);
  ASSERT_TRUE(free.picture && guided.picture);
  const std::vector<KeySpec> keys = keyboardLayout(free.area);
  constexpr int kLit = 13;  // C3
  ASSERT_EQ(keys[kLit - 1].nota, "C3");
  for (const Vision& v : kVisions) {
    SCOPED_TRACE(v.name);
    double least = 1e9, leastLight = 1e9;
    std::string where;
    const auto check = [&](const Rgb3& a, const Rgb3& b, const std::string& what) {
      const double d = deltaE(a, b, v);
      if (what.rfind("the light", 0) == 0) leastLight = std::min(leastLight, d);
      if (d < least) least = d, where = what;
      EXPECT_GE(d, kLeastDeltaE) << what;
    };
    for (const auto& [a, b] : neighbours(keys))
      check(free.keyColour(keys[a - 1]), free.keyColour(keys[b - 1]),
            keys[a - 1].nota + " beside " + keys[b - 1].nota);
    const Rgb3 lit = guided.keyColour(keys[kLit - 1]);
    for (int other : {11, 12, 14, 15})  // B2 and A#2 below, C#3 and D3 above
      check(lit, guided.keyColour(keys[other - 1]), "the light beside " + keys[other - 1].nota);
    check(lit, free.keyColour(keys[kLit - 1]), "the light on its own key unlit");
    std::cout << w << "x" << h << " " << v.name << ": least ΔE " << least << " (" << where
              << "), the light's least " << leastLight << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ColourVision,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tobbelkin::piano
