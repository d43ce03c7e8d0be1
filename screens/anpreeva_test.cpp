// The climate screen on the virtual driver.

#include "screens/anpreeva.h"

#include <gtest/gtest.h>

#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

// First lines of the two messages, which must match the screen's text letter for letter; the
// second line, common to both, is tested separately.
const std::string kEvaporation1 = "The Class A Pan Evaporation Potencial can't be a";
const std::string kRainfall1 = "The Rainfall Expected can't be a";

class AnpreevaTest : public VardeloFixture {
 protected:
  // Tests count months from 1, control elements from 0: Evaporation(7) is Text1(6).
  forms::Control& Evaporation(int month) { return Win()("Text1", month - 1); }
  forms::Control& Rainfall(int month) { return Win()("Text2", month - 1); }
  // The 24 box texts, month by month, evaporation first.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (int m = 1; m <= 12; ++m) {
      texts.push_back(Evaporation(m).Text());
      texts.push_back(Rainfall(m).Text());
    }
    return texts;
  }
};

// Opens the screen on an empty problem and checks what design and load give together: tab order,
// box positions, visible texts and the default and cancel buttons.
TEST_F(AnpreevaTest, LoadBuildsTheTwelveMonths) {
  Run("Anpreeva");
  EXPECT_EQ(Win().Caption(), "ANNUAL EVAPORATION AND PRECIPITATION DATA");
  forms::Rect frame = Win().Frame();
  EXPECT_EQ(std::vector<int>({frame.row, frame.col, frame.height, frame.width}),
            std::vector<int>({1, 3, 21, 74}));
  std::vector<std::string> order;
  // A control outside an array has a negative index and is listed by its bare name, a box as
  // Text1(0).
  for (const forms::Control* c : Win().TabStops())
    order.push_back(c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : ""));
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    expected.push_back("Text1(" + std::to_string(i) + ")");
    expected.push_back("Text2(" + std::to_string(i) + ")");
  }
  // Command4 (Database) stands before Command3 (Undo), because the tab positions decide and not
  // the numbers in the names.
  expected.insert(expected.end(), {"Command1", "Command2", "Command4", "Command3"});
  EXPECT_EQ(order, expected);
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    // January stands in row 3 and December in row 14.
    EXPECT_EQ(Evaporation(m).Row(), 2 + m);
    EXPECT_EQ(Evaporation(m).Col(), 25);
    EXPECT_EQ(Rainfall(m).Col(), 55);
    EXPECT_EQ(Rainfall(m).Width(), 12);
    EXPECT_EQ(Rainfall(m).Height(), 1);
    EXPECT_TRUE(Rainfall(m).Visible());
  }
  for (const char* text : {"Class A Pan Evaporation Potential", "Rainfall Expected", "January",
                           "September", "December", "Continue", "Main Menu", "Database", "Undo"})
    EXPECT_TRUE(driver().Shows(text)) << text << "\n" << driver().Text();
  EXPECT_EQ(Boxes(), std::vector<std::string>(24, "")) << "a new problem";
  EXPECT_EQ(Win().DefaultButton()->Name(), "Command1");
  EXPECT_EQ(Win().CancelButton()->Name(), "Command2");
  EXPECT_TRUE(Win().Missing().empty());
}

TEST_F(AnpreevaTest, OneStoredValueShowsTheTableInTwoDecimals) {
  // July's rainfall, found in Boxes() at 2 * (7 - 1) + 1 = 13. The other 23 cells are zero, yet
  // show 0.00 and not an empty text.
  pd().Climate[2][7] = 3.5f;
  Run("Anpreeva");
  std::vector<std::string> expected(24, "0.00");
  expected[13] = "3.50";
  EXPECT_EQ(Boxes(), expected);
}

TEST_F(AnpreevaTest, UndoShowsTheGeneralForm) {
  pd().Climate[1][1] = 5.2f;
  // The keys are queued before Run, which plays them once the screen is up.
  driver().Press(forms::kKeyEnd).Type("9");  // the Load selects the box: End keeps its text
  Run("Anpreeva");
  // The load showed 5.20, and the 9 was added at its end.
  EXPECT_EQ(Evaporation(1).Text(), "5.209");
  // Undo brings back the stored value, not the typed one, and without fixed decimals: 5.2 and 0
  // where the load gave 5.20 and 0.00.
  Win().Click(Win()("Command3"));
  std::vector<std::string> expected(24, "0");
  expected[0] = "5.2";
  EXPECT_EQ(Boxes(), expected);
}

TEST_F(AnpreevaTest, TypedMonthByMonthAndStoredOnContinue) {
  // December's rainfall typed "12x": the letter leaves no trace. Enter on the
  // focused Continue.
  for (int m = 1; m <= 12; ++m)
    driver()
        .Type(std::to_string(m) + ".5")
        .Press(kKeyTab)
        .Type(std::to_string(m) + (m == 12 ? "x" : ""))
        .Press(kKeyTab);
  // Two Tabs for each of twelve months have moved the focus from position 0 to 24, the Continue
  // button.
  driver().Press(kKeyEnter);
  Run("Anpreeva");
  EXPECT_EQ(Active(), "FDesication");
  for (int m = 1; m <= 12; ++m) {
    // Halves and small whole numbers are exact in a float, so plain equality will do here.
    EXPECT_EQ(pd().Climate[1][m], m + 0.5f) << m;
    EXPECT_EQ(pd().Climate[2][m], static_cast<float>(m)) << m;
  }
}

// Fills boxes directly, clicks Continue and expects either the next screen or the message of the
// first failing box in tab order.
TEST_F(AnpreevaTest, ChecksMonthByMonth) {
  struct Case {
    std::string what;
    // Box index 0..23 in tab order: 2 (m - 1) evaporation, 2 (m - 1) + 1 rainfall of month m.
    std::vector<std::pair<int, std::string>> texts;
    std::string first;  // "" when all pass
  };
  // A 1 with 40 zeros, 1e40, is beyond the largest float of about 3.4e38.
  const std::string huge = "1" + std::string(40, '0');
  // Index 5 is March's rainfall and 8 May's evaporation. The third case sets 5 before 4 and still
  // expects the message for 4, so the order of typing plays no part.
  const Case cases[] = {
      {"empty boxes are 0", {}, ""},
      {"March rainfall before May evaporation", {{5, "-2"}, {8, "-1"}}, kRainfall1},
      {"evaporation before rainfall in a month", {{5, "-1"}, {4, "-1"}}, kEvaporation1},
      {"a lone minus is 0", {{0, "-"}}, ""},
      {"beyond the single-precision range", {{3, huge}, {9, "-1"}}, "This Number is too Large"},
      {"a tiny negative value is 0", {{0, "-0." + std::string(50, '0') + "1"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A passing case stores its boxes, so each case needs a new problem.
    Fresh();
    pd().Climate[1][12] = 7;
    Run("Anpreeva");
    for (const auto& [index, text] : c.texts)
      Win()(index % 2 ? "Text2" : "Text1", index / 2).SetText(text);
    // Kept from before the click, to show below that a refused Continue leaves the boxes as they
    // were typed.
    std::vector<std::string> typed = Boxes();
    forms::Next next = Win().Click(Win()("Command1"));
    if (c.first.empty()) {
      EXPECT_EQ(next, forms::Next::Show("FDesication"));
      EXPECT_EQ(pd().Climate[1][12], 7.0f) << "a box filled from a stored value keeps it";
      EXPECT_EQ(pd().Climate[2][4], 0.0f);
      continue;
    }
    EXPECT_TRUE(next.IsStay());
    EXPECT_TRUE(driver().EverShowed(c.first)) << driver().Text();
    // The range message does not have the second line of the two sign messages.
    if (c.first != "This Number is too Large") {
      EXPECT_TRUE(driver().EverShowed("lower than Zero."));
    }
    EXPECT_EQ(Boxes(), typed);
    EXPECT_EQ(pd().Climate[1][12], 7.0f);
    EXPECT_EQ(pd().Climate[2][4], 0.0f) << "nothing stored";
  }
}

TEST_F(AnpreevaTest, MainMenuGoesToTheMainMenuInEveryMode) {
  for (int16_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Fresh();
    pd().RestartMode = mode;
    // Esc works the cancel button, Main Menu, which stores a table that passes its checks before
    // leaving.
    driver().Type("0.25").Press(kKeyEsc);
    Run("Anpreeva");
    EXPECT_EQ(Active(), "Mainmenu");
    EXPECT_EQ(pd().Climate[1][1], 0.25f);

    // A failure and Yes: nothing stored.
    Fresh();
    pd().RestartMode = mode;
    // Esc brings up the question because -0.25 fails the check; Enter then answers Yes, and the
    // typed value is dropped.
    driver().Type("-0.25").Press(kKeyEsc).Press(kKeyEnter);
    Run("Anpreeva");
    EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
    EXPECT_EQ(Active(), "Mainmenu");
    EXPECT_EQ(pd().Climate[1][1], 0.0f);
  }
  // No: stays as typed.
  Fresh();
  // The second Esc answers No to the question.
  driver().Type("-0.25").Press(kKeyEsc).Press(kKeyEsc);
  Run("Anpreeva");
  EXPECT_EQ(Active(), "Anpreeva");
  EXPECT_EQ(Evaporation(1).Text(), "-0.25");
}

TEST_F(AnpreevaTest, DatabaseLeavesWithoutStoring) {
  // Alt+D works Database. As the file cannot be used, the screen is loaded again from the
  // unchanged, all-zero problem, so the typed 4 is gone and the box is empty.
  driver().Type("4").Alt('d');
  Run("Anpreeva");
  EXPECT_TRUE(driver().EverShowed("The Database File EVAPRECI.DAT cannot be Used:"));
  EXPECT_EQ(Active(), "Anpreeva");
  EXPECT_EQ(Evaporation(1).Text(), "") << "shown afresh";
  EXPECT_EQ(pd().Climate[1][1], 0.0f);
}

}  // namespace
}  // namespace screens
