/*
 * Checks the text a stored number is shown as and the number read back from a box's text. Tables
 * of cases go through the formatter and the reader, and a mismatch prints its input so that the
 * failing row can be found. The last test gives one float to both the general form and the data
 * file writer, so a change in the digits of either shows up there.
 */
#include "screens/number_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/number_field.h"

namespace screens {
namespace {

TEST(NumberDisplayTest, DisplayForms) {
  struct Case {
    double value;
    DisplayForm form;
    const char* text;
  };
  // Several rows sit on a limit. 0.0001 has exponent -4 and stays plain, while 1.5e-5 has -5 and
  // gets an exponent; 9999999.6 rounds up to 1E+07. 2.0625 is an exact tie at three decimals,
  // which printf alone would turn into 2.062E+00.
  const Case cases[] = {
      {3, DisplayForm::kGeneral, "3"},
      {2.65f, DisplayForm::kGeneral, "2.65"},
      {100, DisplayForm::kGeneral, "100"},
      {-12.5, DisplayForm::kGeneral, "-12.5"},
      {0.125, DisplayForm::kGeneral, "0.125"},
      {0.1f, DisplayForm::kGeneral, "0.1"},
      {1234567, DisplayForm::kGeneral, "1234567"},
      {1.2345678, DisplayForm::kGeneral, "1.234568"},
      {12345678, DisplayForm::kGeneral, "1.234568E+07"},
      {0.0001, DisplayForm::kGeneral, "0.0001"},
      {1.5e-5, DisplayForm::kGeneral, "1.5E-05"},
      {9999999.6, DisplayForm::kGeneral, "1E+07"},
      {0, DisplayForm::kGeneral, "0"},
      {1.5, DisplayForm::kFixed2, "1.50"},
      {0.85f, DisplayForm::kFixed2, "0.85"},
      {1.234f, DisplayForm::kFixed2, "1.23"},
      {0.125, DisplayForm::kFixed2, "0.13"},  // an exact half rounds away from zero
      {-0.125, DisplayForm::kFixed2, "-0.13"},
      {-0.001, DisplayForm::kFixed2, "0.00"},
      {0, DisplayForm::kFixed2, "0.00"},
      {1e-7f, DisplayForm::kScientific, "1.000E-07"},
      {25, DisplayForm::kScientific, "2.500E+01"},
      {2.0625, DisplayForm::kScientific, "2.063E+00"},
      {0, DisplayForm::kScientific, "0.000E+00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.form), c.text) << c.value << " form " << int(c.form);
}

TEST(NumberDisplayTest, TextToNumberTakesTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops where the number can't go on, so "1-2" gives 1; a lone sign or point gives 0.
  const Case cases[] = {{"", 0},          {"-", 0},    {".", 0},   {"1.2.3", 1.2},      {"1-2", 1},
                        {"  -1.5", -1.5}, {"12*", 12}, {"abc", 0}, {"1.000E-07", 1e-7}, {".5", 0.5},
                        {"7a8", 7}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.value) << c.text;
  EXPECT_TRUE(IsWholeNumber(4));
  EXPECT_TRUE(IsWholeNumber(-3));
  EXPECT_FALSE(IsWholeNumber(1.5));
}

TEST(NumberDisplayTest, TheGeneralFormShowsTheDigitsTheDataFilesWrite) {
  // The layouts differ (a zero before the point, exponents from 1E+07 and
  // below 1E-04), the seven digits and their rounding do not.
  struct Case {
    // As a float, 2.65 arrives as about 2.6500001; rounding to seven digits and dropping the
    // trailing zeros restores 2.65.
    float value;
    const char* shown;
    const char* written;
  };
  const Case cases[] = {
      {0.04f, "0.04", ".04"},
      {1234567.5f, "1234568", "1234568"},
      {-0.0001234567f, "-0.0001234567", "-1.234567E-04"},
      {1.5e-5f, "1.5E-05", ".000015"},
      {12345678, "1.234568E+07", "1.234568E+07"},
      {3.4028235e38f, "3.402823E+38", "3.402823E+38"},
      {2.65f, "2.65", "2.65"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, DisplayForm::kGeneral), c.shown) << c.value;
    EXPECT_EQ(data::SingleText(c.value), c.written) << c.value;
  }
}

}  // namespace
}  // namespace screens
