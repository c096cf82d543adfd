/*
 * Checks the easing curves against a table of known values, then against rules that hold between
 * values. Each row of the table runs through both parameterised tests, one for the curve's numbers
 * and one for its name, so a new curve needs only a new row.
 */
#include "engine/core/easing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The end value is given per curve because not all end at 1: continuousLoop comes back to 0.
// Values may also leave the range 0 to 1, as inBack does halfway.
struct EasingCase {
  Easing easing;
  double at0, atHalf, at1;
};

// Values of the standard Penner curves, worked out by hand from their formulas.
const EasingCase kCases[] = {
    {Easing::linear, 0, 0.5, 1},           {Easing::inQuad, 0, 0.25, 1},
    {Easing::outQuad, 0, 0.75, 1},         {Easing::inOutQuad, 0, 0.5, 1},
    {Easing::inSine, 0, 0.2928932188, 1},  {Easing::outSine, 0, 0.7071067812, 1},
    {Easing::inOutSine, 0, 0.5, 1},        {Easing::inCirc, 0, 0.1339745962, 1},
    {Easing::outCirc, 0, 0.8660254038, 1}, {Easing::inOutCirc, 0, 0.5, 1},
    {Easing::inExpo, 0, 0.03125, 1},       {Easing::outExpo, 0, 0.96875, 1},
    {Easing::inOutExpo, 0, 0.5, 1},        {Easing::inQuint, 0, 0.03125, 1},
    {Easing::outQuint, 0, 0.96875, 1},     {Easing::inOutQuint, 0, 0.5, 1},
    {Easing::inBack, 0, -0.0876975, 1},    {Easing::outBack, 0, 1.0876975, 1},
    {Easing::inOutBack, 0, 0.5, 1},        {Easing::inBounce, 0, 0.234375, 1},
    {Easing::outBounce, 0, 0.765625, 1},   {Easing::inOutBounce, 0, 0.5, 1},
    {Easing::inElastic, 0, -0.015625, 1},  {Easing::outElastic, 0, 1.015625, 1},
    {Easing::inOutElastic, 0, 0.5, 1},     {Easing::continuousLoop, 0, 1, 0},
};

class EasingTest : public ::testing::TestWithParam<EasingCase> {};

TEST_P(EasingTest, ValuesAtStartMiddleAndEnd) {
  const EasingCase& c = GetParam();
  EXPECT_NEAR(ease(c.easing, 0), c.at0, 1e-6);
  EXPECT_NEAR(ease(c.easing, 0.5), c.atHalf, 1e-6);
  EXPECT_NEAR(ease(c.easing, 1), c.at1, 1e-6);
}

TEST_P(EasingTest, NameRoundTrips) {
  Easing e = GetParam().easing;
  EXPECT_EQ(easingFromName(easingName(e)), e);
}

// The curve's name becomes part of the test's name, so it must be unique and hold only characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Curves, EasingTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  return std::string(easingName(info.param.easing));
});

// The second half mirrors the first: inOutQuad gives 0.02 at 0.1 and 0.98 at 0.9, which add up to
// 1.
TEST(Easing, InOutCurvesAreSymmetric) {
  for (auto e : {Easing::inOutQuad, Easing::inOutSine, Easing::inOutCirc, Easing::inOutExpo,
                 Easing::inOutQuint, Easing::inOutBack, Easing::inOutBounce, Easing::inOutElastic})
    for (double t : {0.1, 0.3, 0.45})
      EXPECT_NEAR(ease(e, t) + ease(e, 1 - t), 1, 1e-9) << easingName(e) << " at " << t;
}

TEST(Easing, OutsideTheUnitRangeIsClamped) {
  EXPECT_EQ(ease(Easing::outQuad, -1), 0);
  EXPECT_EQ(ease(Easing::outQuad, 2), 1);
  // An unknown name falls back to linear and raises no error.
  EXPECT_EQ(easingFromName("noSuchCurve"), Easing::linear);
}

}  // namespace
}  // namespace engine
