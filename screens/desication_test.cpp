// The two desiccation parameter screens on the virtual driver.

#include "screens/desication.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

// Gives row, column, height and width as one string, so that a single comparison covers the frame
// and a failure prints all four numbers.
std::string FrameOf(const forms::Window& w) {
  forms::Rect r = w.Frame();
  return std::to_string(r.row) + ", " + std::to_string(r.col) + ", " + std::to_string(r.height) +
         ", " + std::to_string(r.width);
}

// The controls that take the focus, in tab order.
std::vector<std::string> TabOrder(const forms::Window& w) {
  std::vector<std::string> names;
  // A control that is not part of an array has a negative index and is listed by its bare name; an
  // array element gets its index in brackets.
  for (const forms::Control* c : w.TabStops())
    names.push_back(c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : ""));
  return names;
}

std::string Place(const forms::Control& c) {
  return std::to_string(c.Row()) + ", " + std::to_string(c.Col()) + ", " +
         std::to_string(c.Height()) + ", " + std::to_string(c.Width());
}

// Above the largest SINGLE, about 3.4E38, so it passes a greater-than-zero rule as typed but
// cannot be stored.
const std::string kHuge = "1" + std::string(40, '0');         // 1E40
// Below the smallest SINGLE above 0, about 1.4E-45, so it is positive as typed but becomes 0 when
// stored.
const std::string kTiny = "0." + std::string(50, '0') + "1";  // 1E-51
const std::string kTooLarge = "This Number is too Large to be Stored,";

class DesicationTest : public VardeloFixture {
 protected:
  // Puts texts into the boxes Text1... as typed, then clicks `button`.
  forms::Next Submit(const std::vector<std::string>& texts, const std::string& button) {
    // SetText puts the text in directly, past the key filter, so even "abc" can reach the checks.
    // texts[0] goes to Text1.
    for (size_t i = 0; i < texts.size(); ++i)
      Win()("Text" + std::to_string(i + 1)).SetText(texts[i]);
    // Only returns where the click would lead; the screen is not changed, so its boxes can still
    // be read afterwards.
    return Win().Click(Win()(button));
  }
  std::vector<std::string> Boxes(int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) texts.push_back(Win()("Text" + std::to_string(i)).Text());
    return texts;
  }
};

TEST_F(DesicationTest, Designs) {
  Run("Desication");
  EXPECT_EQ(Win().Caption(), "DREDGED FILL DESICATION PARAMETERS");
  EXPECT_EQ(FrameOf(Win()), "2, 7, 16, 60");
  // The tab order follows the order of the design's list and not the numbers in the names:
  // Database (Command4) comes before Undo (Command3).
  EXPECT_EQ(TabOrder(Win()), (std::vector<std::string>{"Text1", "Text2", "Text3", "Command1",
                                                       "Command2", "Command4", "Command3"}));
  EXPECT_EQ(Place(Win()("Text3")), "7, 44, 3, 13");
  EXPECT_EQ(Place(Win()("Label5")), "8, 4, 2, 40");
  EXPECT_EQ(Place(Win()("Command2")), "11, 16, 3, 13");
  EXPECT_EQ(Win().DefaultButton()->Caption(), "&Continue");
  EXPECT_EQ(Win().CancelButton()->Caption(), "&Main Menu");
  EXPECT_EQ(Win().Focused(), &Win()("Text1"));
  // The label of item C is 40 columns wide. Its first line ends after "Second-Stage" at 35
  // characters, since " Drying" would bring it to 42, so the two halves are looked for separately.
  for (const char* text : {"A.", "Desication Limit:", "B.", "Shrinkage Limit:", "C.",
                           "Maximum Depth to which Second-Stage", "Drying will occur:", "Database"})
    EXPECT_TRUE(driver().Shows(text)) << text << "\n" << driver().Text();
  EXPECT_TRUE(Win().Missing().empty());

  Fresh();
  Run("FDesication");
  EXPECT_EQ(Win().Caption(), "DREDGED FILL AND PLACEMENT AREA DESICCATION PARAMETERS");
  EXPECT_EQ(FrameOf(Win()), "2, 8, 20, 61");
  EXPECT_EQ(TabOrder(Win()),
            (std::vector<std::string>{"Text1", "Text2", "Text3", "Text4", "Command1", "Command2"}));
  EXPECT_EQ(Place(Win()("Text4")), "11, 45, 3, 13");
  EXPECT_EQ(Place(Win()("Command1")), "15, 10, 3, 13");
  EXPECT_EQ(Win().DefaultButton()->Caption(), "&Main Menu");
  EXPECT_EQ(Win().CancelButton(), nullptr);
  for (const char* text : {"Maximum Evaporation Efficiency for", "Degree of Saturation (decimal)",
                           "Number of Time Periods (days) per Month:", "D.", "Surface Drainage",
                           "(well drained = 1)", "Undo"})
    EXPECT_TRUE(driver().Shows(text)) << text << "\n" << driver().Text();
  EXPECT_TRUE(Win().Missing().empty());
}

// A stored 0 counts as not entered and leaves its box blank, whatever the other two hold. The last
// case has a blank first box above two filled ones.
TEST_F(DesicationTest, LoadFillsEachBoxOnItsOwn) {
  Run("Desication");
  EXPECT_EQ(Boxes(3), (std::vector<std::string>{"", "", ""}));
  Fresh();
  pd().DesiccationLimit = 1.2f;
  Run("Desication");
  EXPECT_EQ(Boxes(3), (std::vector<std::string>{"1.2", "", ""}));
  Fresh();
  pd().ShrinkageLimit = 0.9f;
  pd().MaxDryingDepth = 2;
  Run("Desication");
  EXPECT_EQ(Boxes(3), (std::vector<std::string>{"", "0.9", "2"}));
}

// The first half stores three values but no efficiency, and all four boxes stay blank. The second
// half starts afresh with the efficiency alone, so the other three show their stored 0.
TEST_F(DesicationTest, FDesicationFillsAllFourOnlyWithAnEvaporationEfficiency) {
  pd().SaturationAtDesiccationLimit = 0.95f;
  pd().DaysPerMonth = 30;
  pd().DrainageEfficiency = 1;
  Run("FDesication");
  EXPECT_EQ(Boxes(4), (std::vector<std::string>{"", "", "", ""}));
  Fresh();
  pd().EvaporationEfficiency = 1.5f;
  Run("FDesication");
  EXPECT_EQ(Boxes(4), (std::vector<std::string>{"1.5", "0", "0", "0"}));
}

TEST_F(DesicationTest, ContinueStoresAndOpensTheClimateScreen) {
  // The keys are queued before Run, which plays them once the screen is up. The x is outside the
  // numeric set and is dropped, leaving 2 in the third box.
  driver().Type("1.5").Press(kKeyTab).Type("0.9").Press(kKeyTab).Type("2x");
  Enter();
  Run("Desication");
  EXPECT_EQ(Active(), "Anpreeva");
  EXPECT_EQ(pd().DesiccationLimit, 1.5f);
  EXPECT_EQ(pd().ShrinkageLimit, 0.9f);
  EXPECT_EQ(pd().MaxDryingDepth, 2.0f);
}

TEST_F(DesicationTest, ChecksInOrderWithTheirMessages) {
  struct Case {
    std::vector<std::string> texts;
    std::string first, second;  // "" when all pass
  };
  const std::string limit1 = "The Desication Limit for the Dredged Fill",
                    shrink1 = "The Shrinkage Limit for the Dredged Fill",
                    number = "must be a Number Greater than Zero.",
                    depth1 = "The Maximum Depth at which Second-Stage Drying",
                    depth2 = "will occur must be Greater than Zero.";
  // Several rows fail in more than one box, to show that the first one is reported. In the eighth,
  // 1E40 passes its rule and fails the range check, still ahead of the 0 in the second box. In the
  // ninth, -1E40 breaks the rule first, so the depth message appears and not the one about size.
  const Case cases[] = {
      {{"", "", ""}, limit1, number},
      {{"-1", "-1", "-1"}, limit1, number},
      {{"abc", "1", "1"}, limit1, number},
      {{kTiny, "1", "1"}, limit1, number},
      {{"1", "0", "1"}, shrink1, number},
      {{"1", "", "1"}, shrink1, number},
      {{"1", "1", "-0.5"}, depth1, depth2},
      {{kHuge, "0", "1"}, kTooLarge, "please enter a Smaller Value."},
      {{"1", "1", "-" + kHuge}, depth1, depth2},
      {{"0.5", "0.9", "1"}, "", ""},  // a shrinkage limit above the desiccation limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0] + " / " + c.texts[1] + " / " + c.texts[2]);
    // A new start for each case, so that EverShowed cannot find a message left by an earlier one.
    Fresh();
    Run("Desication");
    forms::Next next = Submit(c.texts, "Command1");
    if (c.first.empty()) {
      EXPECT_EQ(next, forms::Next::Show("Anpreeva"));
      continue;
    }
    EXPECT_TRUE(next.IsStay());
    EXPECT_TRUE(driver().EverShowed(" ERROR!! "));
    EXPECT_TRUE(driver().EverShowed(c.first)) << driver().Text();
    EXPECT_TRUE(driver().EverShowed(c.second));
    // Storing is all or nothing: with "1", "0", "1" the valid first box is not stored either.
    EXPECT_EQ(pd(), data::ProblemData()) << "nothing stored";
    EXPECT_EQ(Boxes(3), c.texts) << "the boxes stay as typed";
  }
}

TEST_F(DesicationTest, FDesicationChecksInOrder) {
  struct Case {
    std::vector<std::string> texts;
    std::string first;  // "" when all pass
  };
  const std::string days = "The Number of Time Periods per Month for the Dredged";
  // The period count has the most cases: 30.5 is not whole, while 0 and an empty box are not above
  // zero. 40000 meets both conditions and is refused for its size alone.
  const Case cases[] = {
      {{"", "", "", ""}, "The Maximum Evaporation Efficiency for the"},
      {{"1", "0", "30", "1"}, "The Degree of Saturation of the Dredged Fill"},
      {{"1", "1", "30.5", "1"}, days},
      {{"1", "1", "0", "1"}, days},
      {{"1", "1", "", "1"}, days},
      {{"1", "1", "40000", "1"}, kTooLarge},
      {{"1", "1", "30", "-1"}, "The Surface Drainage Efficiency for the Dredged"},
      {{"1", "1", "30", kHuge}, kTooLarge},
      {{"1.5", "1.2", "30", "1.1"}, ""},  // efficiencies and saturation above 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0] + " / " + c.texts[1] + " / " + c.texts[2] + " / " + c.texts[3]);
    Fresh();
    Run("FDesication");
    forms::Next next = Submit(c.texts, "Command1");
    if (c.first.empty()) {
      EXPECT_EQ(next, forms::Next::Show("Mainmenu"));
      EXPECT_EQ(pd().EvaporationEfficiency, 1.5f);
      EXPECT_EQ(pd().SaturationAtDesiccationLimit, 1.2f);
      EXPECT_EQ(pd().DaysPerMonth, 30);
      EXPECT_EQ(pd().DrainageEfficiency, 1.1f);
      continue;
    }
    // Main Menu with a failing check asks; the answer No (the end of the script) stays.
    EXPECT_TRUE(next.IsStay());
    EXPECT_TRUE(driver().EverShowed(c.first)) << driver().Text();
    EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
    EXPECT_EQ(pd(), data::ProblemData());
    EXPECT_EQ(Boxes(4), c.texts);
  }
}

TEST_F(DesicationTest, MainMenuInEveryModeGoesToTheMainMenu) {
  for (int16_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // All pass: stored.
    Fresh();
    pd().RestartMode = mode;
    // Esc presses Main Menu, this screen's cancel button. With three valid boxes it stores them
    // before leaving, just as Continue would.
    driver().Type("1.5").Press(kKeyTab).Type("0.9").Press(kKeyTab).Type("2").Press(kKeyEsc);
    Run("Desication");
    EXPECT_EQ(Active(), "Mainmenu");
    EXPECT_EQ(pd().MaxDryingDepth, 2.0f);

    // A failure and Yes: leaves without storing.
    Fresh();
    pd().RestartMode = mode;
    pd().DesiccationLimit = 1.2f;
    // The second and third boxes are still blank when Esc is pressed, so the shrinkage check
    // fails. Enter then answers Yes, and the stored 1.2 must survive the typed 5.
    driver().Type("5").Press(kKeyEsc).Press(kKeyEnter);
    Run("Desication");
    EXPECT_EQ(Active(), "Mainmenu");
    EXPECT_EQ(pd().DesiccationLimit, 1.2f);
    EXPECT_TRUE(driver().EverShowed("The Shrinkage Limit for the Dredged Fill"));

    // FDesication: Enter is Main Menu, Esc does nothing.
    Fresh();
    pd().RestartMode = mode;
    driver().Type("1").Press(kKeyTab).Type("0.95").Press(kKeyTab).Type("30").Press(kKeyTab);
    // All four boxes are valid at this point, so an Esc that acted as Main Menu would store and
    // leave without a message. The unchanged screen and the 0 in DaysPerMonth rule that out.
    driver().Type("1").Press(kKeyEsc);
    Run("FDesication");
    EXPECT_EQ(Active(), "FDesication");
    EXPECT_FALSE(driver().EverShowed("ERROR!!"));
    EXPECT_EQ(pd().DaysPerMonth, 0);
    // Enter needs no move to the button first, as Main Menu is the default button.
    EXPECT_EQ(Key(kKeyEnter), forms::Next::Show("Mainmenu"));
    EXPECT_EQ(pd().DaysPerMonth, 30);
    EXPECT_EQ(pd().SaturationAtDesiccationLimit, 0.95f);
  }
}

// Undo differs from the first fill: it shows a stored 0 as "0" where loading leaves a blank. On
// FDesication it also fills all four boxes although the efficiency is 0.
TEST_F(DesicationTest, UndoShowsEveryStoredValue) {
  pd().DesiccationLimit = 1.25f;
  driver().Type("7").Press(kKeyTab).Type("8");
  Run("Desication");
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Boxes(3), (std::vector<std::string>{"1.25", "0", "0"}));
  EXPECT_EQ(Active(), "Desication");

  Fresh();
  pd().SaturationAtDesiccationLimit = 0.95f;
  pd().DaysPerMonth = 30;
  driver().Type("3");
  Run("FDesication");
  Win().Click(Win()("Command2"));
  EXPECT_EQ(Boxes(4), (std::vector<std::string>{"0", "0.95", "30", "0"}));
}

TEST_F(DesicationTest, KeysOutsideTheNumericSetLeaveNoTrace) {
  // The letter and the keypad key code add nothing. The minus is accepted even at the end, because
  // keys are filtered one by one and not by whether the text forms a number.
  driver().Type("12a.5").Press(forms::kKeyPad0 + 7).Type("-");
  Run("Desication");
  EXPECT_EQ(Win()("Text1").Text(), "12.5-");
}

TEST_F(DesicationTest, DatabaseLeavesWithoutStoring) {
  driver().Type("3");
  // Alt+D works the Database button by its access key. Run follows the move to the database screen
  // and back, so the box is filled again from the stored 0 and the typed 3 is gone.
  driver().Alt('d');
  Run("Desication");
  // No FDESICAT.DAT here: the database screen says so and shows Desication again.
  EXPECT_TRUE(driver().EverShowed("The Database File FDESICAT.DAT cannot be Used:"));
  EXPECT_TRUE(driver().EverShowed("The file is not in the current directory."));
  EXPECT_EQ(Active(), "Desication");
  EXPECT_EQ(pd().DesiccationLimit, 0);
  EXPECT_EQ(Win()("Text1").Text(), "") << "shown afresh";
}

TEST_F(DesicationTest, ABoxFilledFromAStoredValueStoresItUnchanged) {
  // More digits than a SINGLE can hold, so the exact comparison below would reveal rounding on the
  // way from the field to the box and back.
  pd().DesiccationLimit = 1.23456789f;
  pd().ShrinkageLimit = 0.9f;
  pd().MaxDryingDepth = 2;
  Enter();
  Run("Desication");
  EXPECT_EQ(Active(), "Anpreeva");
  EXPECT_EQ(pd().DesiccationLimit, 1.23456789f);
}

}  // namespace
}  // namespace screens
