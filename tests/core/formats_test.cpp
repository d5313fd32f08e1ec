/*
 * Pins down small helpers that turn one value into another: amounts and durations into text,
 * vectors into changed vectors, layer masks into layer numbers and colors into shades. They are
 * called as plain functions with no engine, and the tests share no state. Money and time use
 * tables in which each row gives its reason, printed when the row fails. Most rows sit at an edge
 * where rounding, sign or range changes the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/color_extensions.h"
#include "core/layer_mask_extensions.h"
#include "core/money_format.h"
#include "core/time_format.h"
#include "core/vector3_extensions.h"

namespace garrison::core {
namespace {

struct MoneyCase {
  int amount;
  const char* text;
  const char* why;
};

TEST(MoneyFormatTest, DefaultWithoutIconTable) {
  // The digit count picks the suffix before the value is rounded: 999999 has six digits, so it is
  // 999.999 thousands and prints as 1000.0K, not 1.0M. The count is taken in single precision,
  // where 999999999 is already 1000000000 and so gets a B. 10250 is exactly 10.25 thousands, and
  // the half goes up to 10.3K.
  const MoneyCase cases[] = {
      {0, "0", "no digit count for zero: plain"},
      {-5, "-5", "negative amounts print plainly"},
      {std::numeric_limits<int>::min(), "-2147483648", "most negative int must not overflow"},
      {1, "1", "one digit"},
      {9999, "9999", "largest four-digit amount stays plain"},
      {10000, "10.0K", "five digits switch to K"},
      {12345, "12.3K", "rounded down to one decimal"},
      {10250, "10.3K", "exact half rounds away from zero, not to even"},
      {10150, "10.2K", "10.15 is held as 10.1499996; seven significant digits make it a half"},
      {99999, "100.0K", "rounding may carry into a new integer digit"},
      {999999, "1000.0K", "six digits stay in K"},
      {1000000, "1.0M", "seven digits switch to M"},
      {1500000, "1.5M", "M with a decimal"},
      {123456789, "123.5M", "nine digits stay in M"},
      {999999999, "1.0B", "single precision holds it as one billion: ten digits"},
      {1000000000, "1.0B", "ten digits switch to B"},
      {2147483646, "2.1B", "largest amount that is not INF"},
      {std::numeric_limits<int>::max(), "INF", "the largest int means unlimited"},
  };
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(c.amount), c.text) << c.amount << ": " << c.why;
  }
}

// The icon follows the same text as above, whether the amount is printed plainly or shortened.
TEST(MoneyFormatTest, DefaultAppendsBanknoteIcon) {
  EXPECT_EQ(MoneyFormat::Default(150), "150<sprite=0>");
  EXPECT_EQ(MoneyFormat::Default(25000), "25.0K<sprite=0>");
}

struct TimeCase {
  float seconds;
  const char* text;
  const char* why;
};

TEST(TimeFormatTest, FormatTimeTable) {
  // The time is rounded to milliseconds and then split, and whole days are dropped: 90000 is 86400
  // + 3600, so one hour is left. The largest part above zero decides where the text starts, and
  // the smaller parts follow even when they are zero. 3725 is 3600 + 2 * 60 + 5. For -65 the parts
  // are -1 minute and -5 seconds, and neither hours nor minutes are above zero.
  const TimeCase cases[] = {
      {0.0f, "0s", "zero"},
      {45.0f, "45s", "seconds only"},
      {59.4f, "59s", "fractions of a second are dropped"},
      {59.9994f, "59s", "just below the millisecond half stays in the minute"},
      {59.9996f, "1m 0s", "rounded to the nearest millisecond first, which reaches a minute"},
      {125.0f, "2m 5s", "minutes and seconds"},
      {3725.0f, "1h 2m 5s", "hours, minutes and seconds"},
      {3600.0f, "1h 0m 0s", "whole hour keeps the zero parts"},
      {90000.0f, "1h 0m 0s", "25 hours: the whole day is dropped"},
      {86400.0f, "0s", "exactly one day shows no hours at all"},
      {-5.0f, "-5s", "negative durations have negative parts"},
      {-65.0f, "-5s", "a negative minute is not > 0, so only the seconds show"},
      {std::numeric_limits<float>::quiet_NaN(), "0s", "NaN reads as zero instead of failing"},
      {1e20f, "2h 48m 5s", "beyond the longest duration it is held at the longest one"},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(TimeFormat::FormatTime(c.seconds), c.text) << c.seconds << ": " << c.why;
  }
}

TEST(Vector3ExtensionsTest, ComponentOperations) {
  // Three different components, so a helper that touches the wrong axis cannot pass by chance.
  const glm::vec3 v{1, 2, 3};
  EXPECT_EQ(Vector3Extensions::WithX(v, 9), glm::vec3(9, 2, 3));
  EXPECT_EQ(Vector3Extensions::WithY(v, 9), glm::vec3(1, 9, 3));
  EXPECT_EQ(Vector3Extensions::WithZ(v, 9), glm::vec3(1, 2, 9));
  EXPECT_EQ(Vector3Extensions::WithAddedX(v, 1), glm::vec3(2, 2, 3));
  EXPECT_EQ(Vector3Extensions::WithAddedY(v, 1), glm::vec3(1, 3, 3));
  EXPECT_EQ(Vector3Extensions::WithAddedZ(v, 1), glm::vec3(1, 2, 4));
  EXPECT_EQ(Vector3Extensions::FlatOnY(v), glm::vec3(1, 0, 3));
  // The result is target minus start, so going from v to the origin gives v negated.
  EXPECT_EQ(Vector3Extensions::FromThisTo(v, glm::vec3(0, 0, 0)), glm::vec3(-1, -2, -3));
}

TEST(Vector3ExtensionsTest, DirectionToIsUnitOrZero) {
  // The difference is (0, 0, 4), and divided by its length of 4 it gives exactly (0, 0, 1).
  const glm::vec3 d = Vector3Extensions::DirectionTo({1, 0, 1}, {1, 0, 5});
  EXPECT_EQ(d, glm::vec3(0, 0, 1));
  EXPECT_EQ(Vector3Extensions::DirectionTo({2, 3, 4}, {2, 3, 4}), glm::vec3(0.0f));
  // Closer than the threshold is "already there"; just beyond it is a real direction.
  EXPECT_EQ(Vector3Extensions::DirectionTo({0, 0, 0}, {0.000005f, 0, 0}), glm::vec3(0.0f));
  // The offset is tiny but is still scaled to full length. The tolerance allows for rounding in
  // the division.
  EXPECT_NEAR(Vector3Extensions::DirectionTo({0, 0, 0}, {0.00002f, 0, 0}).x, 1.0f, 1e-6f);
}

TEST(LayerMaskExtensionsTest, HighestSetBit) {
  // Zero has no layer, and masks with the sign bit set are negative and give -1 as well, even when
  // other bits are set. With bits 8 and 3 set the higher one wins.
  const std::pair<int, int> cases[] = {{0, -1},      {-1, -1},    {std::numeric_limits<int>::min(), -1},
                                       {1, 0},       {1 << 8, 8}, {(1 << 8) | (1 << 3), 8},
                                       {1 << 30, 30}};
  for (auto [mask, layer] : cases) EXPECT_EQ(LayerMaskExtensions::LayerMaskToLayer(mask), layer) << mask;
}

// Compares each channel with a small tolerance, since the way through HSV and back does not return
// exact floats. Values outside 0 to 1 are compared as they are.
void ExpectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The color channels come back unchanged, and the alpha of 0.3 is replaced by 1 even though no
// shade is applied.
TEST(ColorExtensionsTest, ShadeZeroOnlyMakesOpaque) {
  ExpectColorNear(ColorExtensions::GetShadedColor({0.2f, 0.4f, 0.6f, 0.3f}, 0), {0.2f, 0.4f, 0.6f, 1.0f});
}

// In these numbers a lighter shade adds 0.075 to s and 0.05 to v per step, and a darker one adds
// 0.06 to each. Changing a step size means working out every expected color again.
TEST(ColorExtensionsTest, ShadesFollowTheBlendThenHsvSteps) {
  // Pure red: lighter by 2 blends halfway to white (1, .5, .5): h 0, s .5, v 1; then s 0.65, v 1.1.
  ExpectColorNear(ColorExtensions::GetShadedColor(Color::Red(), 2), {1.1f, 1.1f * 0.35f, 1.1f * 0.35f, 1.0f});
  // Darker by 1 blends a quarter to black (.75, 0, 0): s 1 + .06, v .75 + .06; saturation above 1
  // is not clamped, so the other channels go below zero.
  ExpectColorNear(ColorExtensions::GetShadedColor(Color::Red(), -1),
                  {0.81f, 0.81f * -0.06f, 0.81f * -0.06f, 1.0f});
  // Shades beyond 4 no longer blend further (clamped at white or black) but keep adding to s and v.
  const Color white5 = ColorExtensions::GetShadedColor({0.3f, 0.6f, 0.9f, 1.0f}, 5);
  // The blend ends at white, which has s 0 and v 1, and five steps make that s 0.375 and v 1.25.
  // White has no hue and counts as hue 0, so red is strongest although the input was blue; the
  // other two channels are 1.25 * 0.625 = 0.78125.
  ExpectColorNear(white5, {1.25f, 1.25f * (1.0f - 0.375f), 1.25f * (1.0f - 0.375f), 1.0f});
}

}  // namespace
}  // namespace garrison::core
