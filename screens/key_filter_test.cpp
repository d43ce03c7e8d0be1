/*
 * Checks the key filters at two levels. The first test calls the filter functions with bare key
 * codes and inspects the restore string; the others type keys into a fixture's boxes and compare
 * the text left after the down and up handlers have run.
 */
#include "screens/key_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/box_values.h"
#include "screens/boxes_test_support.h"

namespace screens {
namespace {

using forms::Key;
using forms::KeyForChar;
using forms::KeypadKey;
using forms::NamedKey;

TEST(KeyFilterTest, FilterSetsKeyRestoreText) {
  std::string krt;
  for (int code : {8, 16, 18, 27, 33, 34, 35, 37, 38, 39, 40, 45, 46, 48, 53, 57, 127}) {
    FilterNumericKey(code, "1.5", krt);
    EXPECT_EQ(krt, kNoError) << code;
  }
  // Letters such as 65 and 69 are refused along with Home (36) and the keypad digits 96 and 105.
  for (int code : {9, 13, 17, 32, 36, 44, 47, 61, 65, 69, 90, 96, 105, 106, 111, 112, 231}) {
    FilterNumericKey(code, "1.5", krt);
    EXPECT_EQ(krt, "1.5") << code;
  }
  FilterTitleKey(39, "it", krt);
  EXPECT_EQ(krt, "it");
  FilterTitleKey(65, "it", krt);
  EXPECT_EQ(krt, kNoError);
  for (int code : {42, 63, 58, 32}) {
    FilterFileNameKey(code, "a", krt);
    EXPECT_EQ(krt, "a") << code;
  }
  FilterFileNameKey(56, "a", krt);  // * arrives as the 8 key
  EXPECT_EQ(krt, kNoError);
}

TEST(KeyFilterTest, NumericBoxKeepsOnlyWhatTheFilterAccepts) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* text;
  };
  // Traced for 1E5: E goes down with "1" saved, its release puts "1" back, then 5 makes "15". The
  // space and Home cases also pin the caret: it survives a restore, and a refused Home still moves
  // it.
  const Case cases[] = {
      {"12a: the A key is taken back", Chars("12a"), "12"},
      {"-1.5 stays", Chars("-1.5"), "-1.5"},
      {"Shift+8 leaves *", Chars("12*"), "12*"},
      {"an exponent cannot be typed", Chars("1E5"), "15"},
      {"space in the middle",
       {KeyForChar('1'), KeyForChar('3'), NamedKey(forms::kKeyLeft), KeyForChar(' '),
        KeyForChar('2')},
       "123"},
      {"keypad digits refused, main digits kept",
       {KeypadKey('1'), KeyForChar('2'), KeypadKey('.'), KeypadKey('-')},
       "2"},
      {"Backspace and Delete accepted",
       {KeyForChar('1'), KeyForChar('2'), NamedKey(forms::kKeyBackspace), NamedKey(forms::kKeyHome),
        NamedKey(forms::kKeyDelete)},
       ""},
      {"Home is refused but leaves the text",
       {KeyForChar('5'), NamedKey(forms::kKeyHome), KeyForChar('4')},
       "45"},
      {"a character beyond ASCII", Chars("1é"), "1"},
  };
  for (const Case& c : cases) {
    BoxFixture f;
    EXPECT_EQ(f.Typed("Text1", c.keys), c.text) << c.what;
  }
  BoxFixture f;
  // Shift+8 sends 56, the code of 8, so the filter accepts it and the box keeps 12*5 whole.
  f.Typed("Text1", Chars("12*5"));
  EXPECT_DOUBLE_EQ(BoxValue((*f.window)("Text1")), 12) << "the box reads as the number before *";
}

TEST(KeyFilterTest, TitleAndFileNameBoxesUseTheirOwnFilters) {
  BoxFixture f;
  EXPECT_EQ(f.Typed("Title", Chars("Cell A's test")), "Cell As test");
  BoxFixture g;
  // Just the space goes; the other characters arrive under their keys' codes, not 42, 63 or 58.
  EXPECT_EQ(g.Typed("Filename", Chars("my file*.kvi?:")), "myfile*.kvi?:");
}

}  // namespace
}  // namespace screens
