#include "data/number_field.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace data {
namespace {

struct SingleCase {
  float value;
  const char* field;
};

TEST(NumberFieldTest, SingleFields) {
  const SingleCase cases[] = {
      // The examples of the file layout.
      {100, " 100 "},
      {0.04f, " .04 "},
      {1.5f, " 1.5 "},
      {-2.5f, "-2.5 "},
      {0.000001f, " .000001 "},
      {0.0000001f, " .0000001 "},
      {0.00000001f, " 1E-08 "},
      {0.001234567f, " 1.234567E-03 "},
      {1234567, " 1234567 "},
      {12345678, " 1.234568E+07 "},
      // 12345685 is exact in a float and exactly half way: half up, not half to even.
      {12345685, " 1.234569E+07 "},
      {12345675, " 1.234568E+07 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {62.4f, " 62.4 "},
      {0.1f, " .1 "},
      {10000000, " 1E+07 "},
      {9999999, " 9999999 "},
      {123456.7f, " 123456.7 "},
      {-0.00002f, "-.00002 "},
      {3, " 3 "},
      {365, " 365 "},
      {FLT_MAX, " 3.402823E+38 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
      {1e-7f * 9.9999999f, " .000001 "},
  };
  for (const SingleCase& c : cases) {
    std::string out;
    EXPECT_TRUE(AppendSingleField(out, c.value));
    EXPECT_EQ(out, c.field) << "value " << c.value;
  }
}

TEST(NumberFieldTest, NonFiniteSingleIsRefused) {
  for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    std::string out = "x";
    EXPECT_FALSE(AppendSingleField(out, v));
    EXPECT_EQ(out, "x");
  }
}

TEST(NumberFieldTest, IntegerFields) {
  const std::pair<int16_t, const char*> cases[] = {
      {0, " 0 "}, {1, " 1 "}, {-1, "-1 "}, {30, " 30 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const auto& [value, field] : cases) {
    std::string out;
    AppendIntegerField(out, value);
    EXPECT_EQ(out, field);
    out.clear();
    AppendShortInteger(out, value);
    EXPECT_EQ(out + " ", field);
  }
}

TEST(NumberFieldTest, WrittenValueIsWhatAReaderGetsBack) {
  EXPECT_EQ(WrittenValue(2.9999998f), 3.0f);
  EXPECT_EQ(WrittenValue(0.04f), 0.04f);
  EXPECT_EQ(WrittenValue(12345685), 12345690);
  EXPECT_EQ(WrittenValue(FLT_MAX), 3.402823e38f);
}

TEST(NumberFieldTest, SingleTextHasNoSignPosition) {
  EXPECT_EQ(SingleText(0.04f), ".04");
  EXPECT_EQ(SingleText(-1.234567e-3f), "-1.234567E-03");
  EXPECT_EQ(SingleText(std::nanf("")), "");
}

}  // namespace
}  // namespace data

namespace data {
namespace {

// The rounding decides from 15 digits and falls back to the exact expansion only near a half;
// compare it with rounding the exact expansion (glibc prints it in full) for many floats.
TEST(NumberFieldTest, RoundingMatchesExactExpansion) {
  uint32_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1664525u + 1013904223u;
    float value = 0;
    uint32_t bits = state & 0x7fffffffu;
    if (i % 4 == 0) bits = 0x4b000000u + (state % 20000000u);  // whole numbers near 2^23..2^24
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;
    char exact[200];
    std::snprintf(exact, sizeof exact, "%.112e", static_cast<double>(value));
    // exact = d.ddd...e+XX; round half up at the 7th digit.
    std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 6);
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    if (exact[8] >= '5') {
      int k = 6;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k >= 0) {
        ++digits[k];
      } else {
        digits = "1000000";
        ++exponent;
      }
    }
    const std::string reference =
        digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    const std::string text = SingleText(value);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(reference.c_str(), nullptr))
        << "bits " << bits << " text " << text << " exact " << exact;
  }
}

TEST(NumberFieldTest, SevenDigitsOfSinglesAndDoubles) {
  struct Case {
    double value;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {0.125, "1250000", -1},
      {-2.5, "2500000", 0},
      {1234567.5, "1234568", 6},  // a float's exact half goes up
      {9999999.5, "1000000", 7},  // a double's too, carrying into the exponent
      {0.04, "4000000", -2},      // the double, not the float 0.039999999
      {static_cast<float>(0.04), "4000000", -2},
      {1e-300, "1000000", -300},  // beyond any float
      {FLT_MAX, "3402823", 38},
      {std::numeric_limits<float>::denorm_min(), "1401298", -45},
      {1.00000049999999, "1000000", 0},
      {1.0000005000001, "1000001", 0},
  };
  for (const Case& c : cases) {
    const SevenDigits r = RoundToSevenDigits(c.value);
    EXPECT_EQ(std::string(r.digits, 7), c.digits) << c.value;
    EXPECT_EQ(r.exponent, c.exponent) << c.value;
  }
}

}  // namespace
}  // namespace data
