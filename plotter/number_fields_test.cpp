/*
 * Checks the exact label texts, blanks and asterisks included, at values where rounding, sign or
 * field width changes the result.
 */
#include "plotter/number_fields.h"

#include <gtest/gtest.h>

namespace plotter {
namespace {

TEST(NumberFieldsTest, TimeLabel) {
  struct Case {
    float time;
    const char* label;
  };
  // 9999.5 rounds to 10000, which with its period needs six characters in a field of five.
  const Case cases[] = {{30, "Time:   30."},    {0, "Time:    0."},       {0.5F, "Time:    1."},
                        {29.4F, "Time:   29."}, {9999.4F, "Time: 9999."}, {9999.5F, "Time: *****"},
                        {-5, "Time:   -5."},    {-0.4F, "Time:    0."},   {-1000, "Time: *****"},
                        {1e30F, "Time: *****"}};
  for (const Case& c : cases) EXPECT_EQ(TimeLabel(c.time), c.label) << c.time;
}

TEST(NumberFieldsTest, GridLabels) {
  EXPECT_EQ(XGridLabel(0), "   0.  ");
  EXPECT_EQ(XGridLabel(120), " 120.  ");
  EXPECT_EQ(XGridLabel(99999), "*****  ");
  EXPECT_EQ(YGridLabel(3.14159F), "   3.14");
  // 0.125 is exact in binary, so this is a true tie, and rounding away from zero gives 0.13.
  EXPECT_EQ(YGridLabel(0.125F), "   0.13");
  EXPECT_EQ(YGridLabel(-12.5F), " -12.50");
  EXPECT_EQ(YGridLabel(0.0F), "   0.00");
  EXPECT_EQ(YGridLabel(-0.001F), "   0.00");
  EXPECT_EQ(YGridLabel(9999.99F), "9999.99");
  EXPECT_EQ(YGridLabel(10000), "*******");
  // -1000.00 takes eight characters, one more than the field has.
  EXPECT_EQ(YGridLabel(-1000), "*******");
}

TEST(NumberFieldsTest, FitField) {
  EXPECT_EQ(FitField("HEIGHT", 10), "HEIGHT    ");
  EXPECT_EQ(FitField("ABCDEFGHIJKL", 5), "ABCDE");
}

}  // namespace
}  // namespace plotter
