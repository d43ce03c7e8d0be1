// The number of print times on the virtual driver.

#include "screens/numbpt.h"

#include <gtest/gtest.h>

#include "screens/conventions.h"
#include "screens/fdrefill_test_support.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;

TEST(NumbptDesignTest, PlacesAndOrdersTheControls) {
  forms::WindowDesign d = NumbptDesign(LayoutProblem());
  EXPECT_EQ(d.caption, "NUMBER OF PRINT TIMES");
  EXPECT_EQ(std::vector<int>({d.row, d.col, d.height, d.width}), std::vector<int>({3, 10, 11, 58}));
  EXPECT_EQ(DesignTabOrder(d),
            std::vector<std::string>({"Text1", "Command1", "Command2", "Command3"}));
  forms::Window w(d);
  EXPECT_EQ(w("Text1").Col(), 43);
  EXPECT_EQ(w("Text1").Width(), 12);
  // The later tests rely on these two roles: Enter presses Continue and Esc presses Main Menu.
  EXPECT_EQ(w.DefaultButton()->Name(), "Command1");
  EXPECT_EQ(w.CancelButton()->Name(), "Command2");
  EXPECT_TRUE(w.Missing().empty());
}

class NumbptTest : public VardeloFixture {};

TEST_F(NumbptTest, LoadShowsTheCountAndUndoShowsItUnconditionally) {
  Run("Numbpt");
  EXPECT_EQ(Win()("Text1").Text(), "");
  Win().Click(Win()("Command3"));
  // Loading fills the box only when the row count less one is above zero, but Undo skips that
  // condition and shows 0 - 1.
  EXPECT_EQ(Win()("Text1").Text(), "-1") << "a new problem has no schedule rows";

  Fresh();
  pd().NumScheduleRows = 1;  // the first layer only
  Run("Numbpt");
  EXPECT_EQ(Win()("Text1").Text(), "");

  Fresh();
  pd().NumScheduleRows = 4;
  Run("Numbpt");
  EXPECT_EQ(Win()("Text1").Text(), "3");
  // The typed 7 is not stored until the screen is left, so Undo still finds 4 rows and shows 3.
  Keys("7");
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win()("Text1").Text(), "3");
}

TEST_F(NumbptTest, CountsAreCheckedOnContinueAndMainMenu) {
  const std::string notPositive = Lines("The Total Number of Print Times in Simulation",
                                        "must be an Integer Greater than Zero.");
  const std::string tooMany =
      Lines("The Total Number of Print Times in Simulation", "can not be Greater than 99.");
  struct Case {
    std::string typed, message;
    int16_t stored;  // NumScheduleRows after Continue
  };
  // An empty message marks an accepted count, stored with one row more: 99 becomes 100, the last
  // that fits. The limit is tested on the number as a double, so 40000 and 99999999999 are refused
  // before they could overflow the int16_t field.
  const Case cases[] = {
      {"", notPositive, 0},    {"0", notPositive, 0}, {"-2", notPositive, 0},
      {"2.5", notPositive, 0}, {"1", "", 2},          {"99", "", 100},
      {"100", tooMany, 0},     {"40000", tooMany, 0}, {"99999999999", tooMany, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Fresh();
    // The keys are queued before Run, which then plays them to the screen.
    driver().Type(c.typed).Press(kKeyEnter);
    Run("Numbpt");
    EXPECT_EQ(pd().NumScheduleRows, c.stored);
    if (c.message.empty()) {
      EXPECT_EQ(pd().CurrentItem, 1);
      EXPECT_EQ(Active(), "DredgeFillPT");
      EXPECT_EQ(Win().Caption(),
                "DREDGED FILL DATA AT PRINT TIME No. 1 OF " + std::to_string(c.stored - 1));
      continue;
    }
    EXPECT_EQ(Active(), "Numbpt");
    // Lines joins its parts with a carriage return, and the box shows them on separate rows, so
    // each half is looked for by itself.
    size_t cr = c.message.find('\r');
    EXPECT_TRUE(driver().EverShowed(c.message.substr(0, cr)));
    EXPECT_TRUE(driver().EverShowed(c.message.substr(cr + 1)));
    // Only an accepted Continue sets the current item to 1.
    EXPECT_EQ(pd().CurrentItem, 0);

    // Main Menu asks the same; Yes leaves without storing.
    Fresh();
    pd().NumScheduleRows = 1;  // the box starts empty
    // Esc asks for the main menu, and the Enter after it answers the question with Yes.
    driver().Type(c.typed).Press(kKeyEsc).Press(kKeyEnter);
    Run("Numbpt");
    EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
    EXPECT_EQ(Active(), "Mainmenu");
    EXPECT_EQ(pd().NumScheduleRows, 1);
  }
}

TEST_F(NumbptTest, MainMenuStoresAndAlwaysGoesToTheMainMenu) {
  // Restart mode must not send Main Menu to the restart menu instead.
  pd().RestartMode = 1;
  driver().Type("3").Press(kKeyEsc);
  Run("Numbpt");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().NumScheduleRows, 4);
  EXPECT_EQ(pd().CurrentItem, 0);
}

}  // namespace
}  // namespace screens
