// The restart count screens Nndmtype and Nndflaye on the virtual driver.

#include <gtest/gtest.h>

#include "screens/nndflaye.h"
#include "screens/nndmtype.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;

// One message on two rows of the box. The rows are kept apart because the driver's screen is
// searched for each row on its own.
constexpr const char* kLayersFirst = "Then Number of New Dredged Fill Layers";
constexpr const char* kLayersSecond = "must be Greater than Zero.";
// Expected when the rounded count fits an int16_t but exceeds the screen's limit: from 31 for
// materials, from 100 for layers.
constexpr const char* kTooManyMaterials = "The Total Number of New Dredged Fill Materials";
constexpr const char* kTooManyLayers = "The Total Number of New Dredged Fill Layers";
// Expected when the number lies outside the int16_t range, such as 32768 or -32769. It takes
// precedence over the capacity message.
constexpr const char* kTooLarge = "This Number is too Large to be Stored,";
// Belongs to Main Menu alone: Continue refuses a count without offering to leave.
constexpr const char* kExitQuestionText = "Data is incorrect, 'Exit' anyway?.";

// The screens the counts lead to, as stand-ins, so that the tests see where
// each count goes whatever the rest of the build holds.
class RestartCountTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    StandIns();
  }
  // Registering under an existing name replaces the real screen. Remamenu is not replaced, so the
  // Main Menu tests end on the real restart menu.
  void StandIns() {
    for (const char* name : {"Maproper", "DredgeFillPT"})
      RegisterScreen(ctx(), name, [name](AppContext&) { return StandIn(name); });
  }
  // A new restart problem whose counts are `stored`; the keys empty the box,
  // type `typed` and press `button`.
  void Script(const std::string& typed, int button, int16_t stored = 0) {
    // Fresh brings back the real screens, so it has to run before StandIns, and before the counts
    // are set on the new problem.
    Fresh();
    StandIns();
    pd().RestartMode = 1;
    // Both counts get the same value, so one script serves either screen and a refusal can be
    // checked against both.
    pd().NumNewFillMaterials = stored;
    pd().NumNewFillLayers = stored;
    // Six is the length of the longest int16_t as text, -32768, so any stored count is cleared.
    // Presses beyond that find an empty box and do nothing.
    for (int i = 0; i < 6; ++i) driver().Press(forms::kKeyBackspace);
    // The keys are only queued here; they take effect once the test calls Run.
    driver().Type(typed).Press(button);
  }
};

TEST(RestartCountDesignTest, PlacesAndCaptions) {
  struct Case {
    forms::WindowDesign design;
    std::string caption;
    int row, col, height, width;
    int labelRow, labelCol, labelWidth, boxRow, boxCol, buttonRow;
    std::string label;
  };
  // The box is three rows high and starts one row above its label, so the label lines up with the
  // middle row: box row 2 and label row 3, or 1 and 2.
  const Case cases[] = {
      {NndmtypeDesign(LayoutProblem()), "DIFFERENT DREDGED FILL MATERIAL TYPES IN RESTART", 3, 9,
       12, 62, 3, 2, 43, 2, 46, 7, "Total Number of New Dredged Fill Materials:"},
      {NndflayeDesign(LayoutProblem()), "NEW DREDGED FILL LAYERS", 3, 9, 11, 61, 2, 2, 42, 1, 44, 6,
       "Total Number of New Dredged Fill Layers:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design.name);
    forms::Window w(c.design);
    EXPECT_EQ(w.Caption(), c.caption);
    EXPECT_EQ((std::vector<int>{w.Row(), w.Col(), w.Height(), w.Width()}),
              (std::vector<int>{c.row, c.col, c.height, c.width}));
    forms::Control& label = w("Label1");
    EXPECT_EQ(label.Caption(), c.label);
    EXPECT_EQ((std::vector<int>{label.Row(), label.Col(), label.Width()}),
              (std::vector<int>{c.labelRow, c.labelCol, c.labelWidth}));
    forms::Control& box = w("Text1");
    EXPECT_EQ((std::vector<int>{box.Row(), box.Col(), box.Height(), box.Width()}),
              (std::vector<int>{c.boxRow, c.boxCol, 3, 12}));
    // Both screens share the button columns and widths; only the button row differs, so it alone
    // is in the table.
    const int buttonCols[] = {5, 22, 40}, buttonWidths[] = {12, 13, 12};
    const char* captions[] = {"&Continue", "&Main Menu", "&Undo"};
    for (int i = 0; i < 3; ++i) {
      forms::Control& b = w("Command" + std::to_string(i + 1));
      EXPECT_EQ(b.Caption(), captions[i]);
      EXPECT_EQ((std::vector<int>{b.Row(), b.Col(), b.Width()}),
                (std::vector<int>{c.buttonRow, buttonCols[i], buttonWidths[i]}));
    }
    // The scripts rely on this pair: Enter in the box acts as Continue and Esc as Main Menu.
    EXPECT_EQ(w.DefaultButton(), &w("Command1"));
    EXPECT_EQ(w.CancelButton(), &w("Command2"));
    std::vector<forms::Control*> tabs = w.TabStops();
    // The box and the three buttons; the label takes no stop. A wrong size ends the test here,
    // before tabs[0] is read.
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0], &box) << "the box has the focus first";
    EXPECT_TRUE(w.Missing().empty());
  }
}

TEST_F(RestartCountTest, LoadShowsACountOnlyWhenThereIsOneAndUndoAlways) {
  for (const char* screen : {"Nndmtype", "Nndflaye"}) {
    SCOPED_TRACE(screen);
    Fresh();
    Run(screen);
    EXPECT_EQ(Win()("Text1").Text(), "");
    Keys("7");
    EXPECT_EQ(Win()("Text1").Text(), "7");
    Win().Click(Win()("Command3"));
    EXPECT_EQ(Win()("Text1").Text(), "0") << "Undo shows the stored 0";

    Fresh();
    // Two different counts, so a screen bound to the other one's field would show the wrong
    // number.
    pd().NumNewFillMaterials = 2;
    pd().NumNewFillLayers = 3;
    Run(screen);
    EXPECT_EQ(Win()("Text1").Text(), std::string(screen) == "Nndmtype" ? "2" : "3");
  }
}

// The letter is dropped while the decimal point stays, so fractions can reach the rounding on
// Continue. No button is pressed: the input runs out with the screen still open.
TEST_F(RestartCountTest, TheBoxTakesOnlyNumericKeys) {
  driver().Type("12a.5");
  Run("Nndmtype");
  EXPECT_EQ(Win()("Text1").Text(), "12.5");
}

TEST_F(RestartCountTest, NndmtypeContinueByCount) {
  struct Case {
    std::string typed;
    std::string next;
    int16_t stored;
    const char* message;  // nullptr: none
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 30.5 gives 30, which still
  // fits. Negative counts within range are stored as 0. In the refused rows, 5 is the count stored
  // beforehand, left untouched.
  const Case cases[] = {
      {"", "Nndflaye", 0, nullptr},
      {"0", "Nndflaye", 0, nullptr},
      {"-1", "Nndflaye", 0, nullptr},  // none; the file cannot hold a negative count
      {"0.4", "Nndflaye", 0, nullptr},
      {"2", "Maproper", 2, nullptr},
      {"2.5", "Maproper", 2, nullptr},
      {"3.5", "Maproper", 4, nullptr},
      {"30.5", "Maproper", 30, nullptr},  // rounds to even, 30 fits
      {"31", "Nndmtype", 5, kTooManyMaterials},
      {"32767", "Nndmtype", 5, kTooManyMaterials},
      {"32768", "Nndmtype", 5, kTooLarge},
      {"-40000", "Nndmtype", 5, kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed '" + c.typed + "'");
    Script(c.typed, kKeyEnter, 5);
    // Any value but 1 would do: it shows that going on to Maproper really resets the item.
    pd().CurrentItem = 7;
    Run("Nndmtype");
    EXPECT_EQ(Active(), c.next);
    EXPECT_EQ(pd().NumNewFillMaterials, c.stored);
    if (c.message) {
      EXPECT_TRUE(driver().EverShowed(c.message)) << driver().Text();
      EXPECT_TRUE(driver().EverShowed(" ERROR!! "));
      EXPECT_EQ(Win()("Text1").Text(), c.typed) << "the box stays as typed";
    }
    if (c.next == "Maproper") {
      EXPECT_EQ(pd().CurrentItem, 1);
    }
  }
}

TEST_F(RestartCountTest, NndflayeContinueByCount) {
  struct Case {
    std::string typed;
    std::string next;
    int16_t stored;
    const char* message;
  };
  // Unlike the materials, a count of zero is refused here, and the check looks at the rounded
  // value: 0.4 becomes 0 and fails, 0.6 becomes 1 and passes. At the top, 99 fits while 99.5
  // rounds to 100 and does not.
  const Case cases[] = {
      {"", "Nndflaye", 5, kLayersFirst},
      {"0", "Nndflaye", 5, kLayersFirst},
      {"-2", "Nndflaye", 5, kLayersFirst},
      {"0.4", "Nndflaye", 5, kLayersFirst},  // above zero as typed, but no layer once rounded
      {"0.6", "DredgeFillPT", 1, nullptr},
      {"2", "DredgeFillPT", 2, nullptr},
      {"2.5", "DredgeFillPT", 2, nullptr},
      {"99", "DredgeFillPT", 99, nullptr},
      {"99.5", "Nndflaye", 5, kTooManyLayers},  // rounds to 100
      {"100", "Nndflaye", 5, kTooManyLayers},
      {"1000000", "Nndflaye", 5, kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed '" + c.typed + "'");
    Script(c.typed, kKeyEnter, 5);
    pd().CurrentItem = 4;
    Run("Nndflaye");
    EXPECT_EQ(Active(), c.next);
    EXPECT_EQ(pd().NumNewFillLayers, c.stored);
    if (c.message) {
      EXPECT_TRUE(driver().EverShowed(c.message)) << driver().Text();
      // Compares addresses, not text. It works because the table rows hold a copy of the
      // kLayersFirst pointer itself.
      if (c.message == kLayersFirst) {
        EXPECT_TRUE(driver().EverShowed(kLayersSecond));
      }
      EXPECT_FALSE(driver().EverShowed(kExitQuestionText)) << "Continue only tells";
      EXPECT_EQ(Win()("Text1").Text(), c.typed);
    } else {
      EXPECT_EQ(pd().CurrentItem, 1);
    }
  }
}

TEST_F(RestartCountTest, MainMenuStoresWhatIsTypedWithoutAsking) {
  struct Case {
    std::string screen, typed;
    int16_t stored;
  };
  // Zero, empty and negative counts leave Nndflaye without a question here, although Continue
  // refuses them; they are stored as 0. Rounding is the same as on Continue, so 4.5 gives 4.
  const Case cases[] = {
      {"Nndmtype", "3", 3}, {"Nndmtype", "", 0},   {"Nndmtype", "2.5", 2}, {"Nndflaye", "0", 0},
      {"Nndflaye", "", 0},  {"Nndflaye", "-3", 0}, {"Nndflaye", "4.5", 4}, {"Nndflaye", "99", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen + " typed '" + c.typed + "'");
    Script(c.typed, kKeyEsc, 5);
    // Neither 1 nor a count used here, so a reset to 1 and an untouched item can be told apart.
    pd().CurrentItem = 6;
    Run(c.screen);
    EXPECT_EQ(Active(), "Remamenu");
    EXPECT_FALSE(driver().EverShowed(" ERROR!! "));
    const int16_t stored =
        c.screen == "Nndmtype" ? pd().NumNewFillMaterials : pd().NumNewFillLayers;
    EXPECT_EQ(stored, c.stored);
    // Nndmtype starts the materials over; Nndflaye leaves the item alone.
    EXPECT_EQ(pd().CurrentItem, c.screen == "Nndmtype" ? 1 : 6);
  }
}

TEST_F(RestartCountTest, MainMenuWithACountTheTableCannotHoldAsksFirst) {
  struct Case {
    std::string screen, typed;
    const char* message;
  };
  const Case cases[] = {
      {"Nndmtype", "31", kTooManyMaterials},
      {"Nndmtype", "99999", kTooLarge},
      {"Nndflaye", "100", kTooManyLayers},
      {"Nndflaye", "-32769", kTooLarge},
  };
  for (const Case& c : cases) {
    for (bool yes : {false, true}) {
      SCOPED_TRACE(c.screen + " typed '" + c.typed + (yes ? "', Yes" : "', No"));
      Script(c.typed, kKeyEsc, 5);
      // Queued behind the Esc that presses Main Menu, this key answers the exit question: Enter
      // for Yes, Esc for No.
      driver().Press(yes ? kKeyEnter : kKeyEsc);
      Run(c.screen);
      EXPECT_TRUE(driver().EverShowed(c.message)) << driver().Text();
      EXPECT_TRUE(driver().EverShowed(kExitQuestionText));
      // Holds for both answers: Yes leaves the screen but discards the typed count, No returns to
      // it with the text kept.
      EXPECT_EQ(pd().NumNewFillMaterials, 5) << "nothing stored";
      EXPECT_EQ(pd().NumNewFillLayers, 5);
      if (yes) {
        EXPECT_EQ(Active(), "Remamenu");
      } else {
        EXPECT_EQ(Active(), c.screen);
        EXPECT_EQ(Win()("Text1").Text(), c.typed);
      }
    }
  }
}

TEST_F(RestartCountTest, RestartMenuOpensBothScreens) {
  for (int item : {1, 2}) {
    // Each pass starts from a new problem, so the screen opened by the first item cannot affect
    // the second.
    Fresh();
    pd().RestartMode = 1;
    Down(item);
    driver().Press(kKeyEnter);
    Run("Remamenu");
    EXPECT_EQ(Active(), item == 1 ? "Nndmtype" : "Nndflaye");
  }
}

TEST_F(RestartCountTest, TheRealMaterialScreenFollowsAndTheCountIsKept) {
  // Without the stand-ins: the screens VARDELO registers.
  Fresh();
  // No backspaces are needed: the new problem's count is 0, which the box shows as empty.
  driver().Type("2").Press(kKeyEnter);
  Run("Nndmtype");
  EXPECT_EQ(pd().NumNewFillMaterials, 2);
  EXPECT_EQ(Active(), "Maproper");
  EXPECT_EQ(Win().Caption(), "PROPERTIES OF DREDGED FILL MATERIAL No.1");
}

}  // namespace
}  // namespace screens
