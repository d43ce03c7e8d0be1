/*
 * Tests BoxTable against a real window from BoxFixture, with local variables standing in for the
 * problem's fields. The tests type into the controls, then look at the messages of the checks, at
 * what Store reports and at what the variables hold afterwards. Between them they cover filling
 * and storing, rounding and limits of counts, the values checks see, and the order in which
 * failures are taken on Continue and Main Menu.
 */
#include "screens/box_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/boxes_test_support.h"
#include "screens/messages.h"

namespace screens {
namespace {

TEST(BoxTableTest, FillsAndStoresItsBoxesAllOrNothing) {
  BoxFixture f;
  float ratio = 1.234f, zero = 0;
  int16_t count = 4;
  // One box of each kind that matters here: a fixed display form, an INTEGER, and a SINGLE that
  // Undo leaves alone while its stored value is 0.
  BoxTable table(*f.window, {{"Text1", &ratio, -1, DisplayForm::kFixed2},
                             {"Title", &count},
                             {"Filename", &zero, -1, DisplayForm::kGeneral, Fill::kKeepIfZero}});
  table.Show(Fill::kEmptyIfZero);
  EXPECT_EQ((*f.window)("Text1").Text(), "1.23");
  EXPECT_EQ((*f.window)("Title").Text(), "4");
  EXPECT_EQ((*f.window)("Filename").Text(), "") << "a stored 0 leaves the box empty on Load";
  table.Show(Fill::kAlways);
  EXPECT_EQ((*f.window)("Filename").Text(), "0");
  (*f.window)("Filename").SetText("typed");
  table.Undo();
  EXPECT_EQ((*f.window)("Filename").Text(), "typed") << "Undo keeps it as typed while 0 is stored";

  (*f.window)("Title").SetText("40000");
  (*f.window)("Filename").SetText("3");
  // "40000" does not fit an INTEGER. The "3" in Filename would fit, so `zero` shows whether a
  // partial store took place.
  EXPECT_FALSE(table.Store());
  EXPECT_EQ(count, 4);
  EXPECT_EQ(zero, 0) << "nothing is stored when one box does not fit";
  (*f.window)("Title").SetText("7");
  EXPECT_TRUE(table.Store());
  // The box shows "1.23", yet the field must not become 1.23: a text left as it was filled keeps
  // the full stored value.
  EXPECT_EQ(ratio, 1.234f) << "the untouched box keeps its value";
  EXPECT_EQ(count, 7);
  EXPECT_EQ(zero, 3);
}

// Each field starts at 9, so a refused text must leave 9. "2.5" rounds to the even 2; "3.5" rounds
// to 4 and offset 1 makes it 5; "-3" counts as none; an empty box with offset 2 stores 2.
TEST(BoxTableTest, CountsAreRoundedOffsetAndHeldToTheirCapacity) {
  struct Case {
    const char* text;
    int offset, capacity;
    bool stored;
    int16_t value;  // kept in the field afterwards
  };
  const Case cases[] = {
      {"2.5", 0, 0, true, 2},    {"3.5", 1, 0, true, 5},    {"-3", 0, 0, true, 0},
      {"30", 0, 30, true, 30},   {"31", 0, 30, false, 9},   {"30.5", 0, 30, true, 30},
      {"32767", 1, 0, false, 9}, {"40000", 0, 0, false, 9}, {"", 2, 0, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BoxFixture f;
    int16_t target = 9;
    // A Count is built with either a capacity or an offset, so no case uses both.
    const Count count =
        c.capacity > 0 ? Count(&target, c.capacity, "too many") : Count(&target, c.offset);
    BoxTable table(*f.window, {{"Text1", count}});
    (*f.window)("Text1").SetText(c.text);
    EXPECT_EQ(table.Store(), c.stored);
    EXPECT_EQ(target, c.value);
    const std::string refusal = FirstFailure(table.Checks()).message;
    EXPECT_EQ(refusal.empty(), c.stored) << "the checks refuse what the store cannot take";
    if (c.capacity > 0 && !c.stored) {
      EXPECT_EQ(refusal, "too many");
    }
  }
  BoxFixture f;
  int16_t rows = 4;
  BoxTable table(*f.window, {{"Text1", Count(&rows, 1)}});
  table.Show(Fill::kAlways);
  EXPECT_EQ((*f.window)("Text1").Text(), "3") << "shown less its offset";
}

TEST(BoxTableTest, ChecksSeeTheValueAsStored) {
  BoxFixture f;
  float value = 5;
  BoxTable table(*f.window, {{"Text1", &value}});
  // Only the rule is added here. The fit check that "1E+40" runs into is the one Checks() appends,
  // since that number passes Positive.
  table.Require("Text1", Positive, "above zero");
  struct Case {
    const char* text;
    std::string message;
  };
  const Case cases[] = {
      {"1E-50", "above zero"},  // a SINGLE cannot hold it: stored, it would be 0
      {"0.0000001", ""},
      {"1E+40", std::string(kOutOfRangeMessage)},
      {"-1", "above zero"},
  };
  for (const Case& c : cases) {
    (*f.window)("Text1").SetText(c.text);
    Failure failure = FirstFailure(table.Checks());
    EXPECT_EQ(failure.message, c.message) << c.text;
    // A Failure that did not fail names no box.
    EXPECT_EQ(failure.box, c.message.empty() ? "" : "Text1") << c.text;
  }
  EXPECT_EQ(value, 5) << "checks store nothing";
}

// Three boxes whose checks fail as `failing` says, in an order that is not
// the boxes' own, under each Main Menu rule.
TEST(BoxTableTest, ContinueTakesTheFirstFailureAndMainMenuFollowsEachChecksRule) {
  BoxFixture f;
  float a = 0, b = 0, c = 0;
  BoxTable table(*f.window, {{"Text1", &a}, {"Title", &b}, {"Filename", &c}});
  (*f.window)("Text1").SetText("-1");
  (*f.window)("Title").SetText("1");
  (*f.window)("Filename").SetText("-1");
  // The checks begin with the last box of the table, so a result in table order would give "three"
  // and Text1 instead of "one" and Filename.
  table.Require("Filename", Positive, "one", OnMenu::kFirst);
  table.Require("Title", Positive, "two", OnMenu::kFirst);  // passes
  table.Require("Text1", Positive, "three", OnMenu::kFirst);
  table.Require("Text1", NotNegative, "four", OnMenu::kReplaces);
  table.Require("Filename", NotNegative, "five", OnMenu::kSkipped);

  Failure first = FirstFailure(table.Checks());
  EXPECT_EQ(first.message, "one");
  EXPECT_EQ(first.box, "Filename");
  Failure menu = MenuFailure(table.Checks());
  EXPECT_EQ(menu.message, "four") << "check three is not made after one; four replaces one";
  EXPECT_EQ(menu.box, "Filename") << "the focus goes to the first box that failed";

  (*f.window)("Filename").SetText("-0.5");
  // From here on "five", skipped before, is made as well. Filename at -0.5 fails NotNegative, and
  // as that check comes after "four", its message is the one kept.
  table.MenuKeepsLastFailure();
  EXPECT_EQ(MenuFailure(table.Checks()).message, "five") << "the last failing check";
  // Continue does not look at OnMenu, so its answer stays the same.
  EXPECT_EQ(FirstFailure(table.Checks()).message, "one");

  (*f.window)("Text1").SetText("1");
  (*f.window)("Filename").SetText("1");
  EXPECT_FALSE(FirstFailure(table.Checks()).Failed());
  EXPECT_FALSE(MenuFailure(table.Checks()).Failed());
}

TEST(BoxTableTest, ABoxIsCheckedToFitWhereTheTableSaysElseAfterEveryCheck) {
  BoxFixture f;
  float a = 0, b = 0;
  // 1 followed by 40 zeros is 1E+40, beyond the largest SINGLE of about 3.4E+38, but still above
  // zero, so only the fit check can refuse it.
  const std::string huge = "1" + std::string(40, '0');
  BoxTable named(*f.window, {{"Text1", &a}, {"Title", &b}});
  named.RequireThenFits("Text1", Positive, "Text1 above zero");
  named.Require("Title", Positive, "Title above zero");
  (*f.window)("Text1").SetText(huge);
  (*f.window)("Title").SetText("-1");
  // RequireThenFits puts Text1's fit check ahead of Title's rule, so it is reported although Title
  // fails too.
  EXPECT_EQ(FirstFailure(named.Checks()).message, kOutOfRangeMessage);

  // The same boxes and texts without a Fits call: Text1's fit check now follows both rules, and
  // Title's failure comes first.
  BoxTable unnamed(*f.window, {{"Text1", &a}, {"Title", &b}});
  unnamed.Require("Text1", Positive, "Text1 above zero");
  unnamed.Require("Title", Positive, "Title above zero");
  EXPECT_EQ(FirstFailure(unnamed.Checks()).message, "Title above zero");
  (*f.window)("Title").SetText("1");
  // With Title mended, both rules pass and the appended fit check is reached.
  Failure fit = FirstFailure(unnamed.Checks());
  EXPECT_EQ(fit.message, kOutOfRangeMessage);
  EXPECT_EQ(fit.box, "Text1");
  EXPECT_EQ(a, 0);
}

}  // namespace
}  // namespace screens
