// The compressible foundation count screen Ncfounda on the virtual driver.

#include <gtest/gtest.h>

#include "screens/ncfounda.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;

class NcfoundaTest : public VardeloFixture {
 protected:
  // A new problem with `stored` layers; the keys empty the box, type `typed` and press `button`.
  void Script(const std::string& typed, int button, int16_t stored = 0) {
    Fresh();
    pd().NumFoundationLayers = stored;
    // The value 7 is a marker: Continue with at least one layer sets CurrentItem to 1, so a 7
    // afterwards shows that the field was left alone.
    pd().CurrentItem = 7;
    // Six presses clear any stored count, since the longest text of an int16_t, "-32768", has six
    // characters.
    for (int i = 0; i < 6; ++i) driver().Press(forms::kKeyBackspace);
    driver().Type(typed).Press(button);
  }
};

TEST(NcfoundaDesignTest, PlacesTheCountAndButtons) {
  forms::Window w(NcfoundaDesign(LayoutProblem()));
  EXPECT_EQ(w.Caption(), "COMPRESSIBLE FOUNDATION");
  EXPECT_EQ(std::make_tuple(w.Row(), w.Col(), w.Height(), w.Width()),
            std::make_tuple(3, 11, 11, 58));
  EXPECT_EQ(w("Label1").Caption(), "Number of Compressible Foundation Layers:");
  // The design passes only row 1, column 43 and width 12; the height of 3 comes from ValueBox.
  EXPECT_EQ(
      std::make_tuple(w("Text1").Row(), w("Text1").Col(), w("Text1").Height(), w("Text1").Width()),
      std::make_tuple(1, 43, 3, 12));
  struct Button {
    const char* name;
    int col, width;
    const char* caption;
  };
  for (const Button& b :
       {Button{"Command1", 4, 12, "&Continue"}, Button{"Command2", 21, 13, "&Main Menu"},
        Button{"Command3", 39, 12, "&Undo"}}) {
    EXPECT_EQ(w(b.name).Row(), 6) << b.name;
    EXPECT_EQ(w(b.name).Col(), b.col) << b.name;
    EXPECT_EQ(w(b.name).Width(), b.width) << b.name;
    EXPECT_EQ(w(b.name).Caption(), b.caption);
  }
  EXPECT_TRUE(w.Missing().empty());
}

TEST_F(NcfoundaTest, LoadShowsACountAboveZeroOnly) {
  for (int16_t stored : {0, 3}) {
    Fresh();
    pd().NumFoundationLayers = stored;
    Run("Ncfounda");
    EXPECT_EQ(Win()("Text1").Text(), stored ? "3" : "") << stored;
  }
  // Loading leaves the box blank for a stored 0, so the "0" expected here can only come from Undo.
  driver().Alt('u');  // Undo shows the stored count, also 0
  pd().NumFoundationLayers = 0;
  Run("Ncfounda");
  EXPECT_EQ(Win()("Text1").Text(), "0");
}

TEST_F(NcfoundaTest, ContinueStoresTheRoundedCountAndGoesOn) {
  struct Case {
    std::string typed;
    int16_t count;
    std::string next;
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 100.5 gives 100, which still
  // fits. An empty box counts as 0.
  const Case cases[] = {
      {"3", 3, "Maprocom"},     {"2.5", 2, "Maprocom"},     {"3.5", 4, "Maprocom"},
      {"100", 100, "Maprocom"}, {"0", 0, "Mapricom"},       {"", 0, "Mapricom"},
      {"-0.5", 0, "Mapricom"},  {"100.5", 100, "Maprocom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The stored 5 differs from every expected count, so a count that was never stored cannot pass
    // unnoticed.
    Script(c.typed, kKeyEnter, 5);
    Run("Ncfounda");
    EXPECT_EQ(pd().NumFoundationLayers, c.count);
    EXPECT_EQ(Active(), c.next);
    EXPECT_EQ(pd().CurrentItem, c.count > 0 ? 1 : 7);
    EXPECT_FALSE(driver().EverShowed("ERROR!!"));
  }
}

// Counts the layer table cannot hold are refused with a message and never
// stored: on Continue the screen stays, on Main Menu the exit question asks.
TEST_F(NcfoundaTest, RefusesCountsTheTableCannotHold) {
  struct Case {
    std::string typed;
    std::string message;
  };
  // 100.6 rounds to 101 and is over the limit, unlike 100.5. 40000 does not fit an int16_t and
  // gets the storage message instead of the limit of 100, while -40000 is reported as below zero.
  const Case cases[] = {
      {"-1", "can't be Lower than Zero."},
      {"-40000", "can't be Lower than Zero."},
      {"101", "can't be Greater than 100."},
      {"100.6", "can't be Greater than 100."},
      {"40000", "This Number is too Large to be Stored,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Script(c.typed, kKeyEnter, 5);
    Run("Ncfounda");
    EXPECT_EQ(Active(), "Ncfounda");
    EXPECT_TRUE(driver().EverShowed(c.message));
    EXPECT_EQ(Win()("Text1").Text(), c.typed) << "the box stays as typed";
    EXPECT_EQ(pd().NumFoundationLayers, 5);

    // Esc presses Main Menu and Alt+Y then answers Yes. The screen is left, but the refused count
    // is dropped and the stored 5 remains.
    Script(c.typed, kKeyEsc, 5);
    driver().Alt('y');
    Run("Ncfounda");
    EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
    EXPECT_EQ(Active(), "Mainmenu");
    EXPECT_EQ(pd().NumFoundationLayers, 5);
  }
}

TEST_F(NcfoundaTest, MainMenuStoresWithoutGoingOn) {
  // Main Menu stores the 4 but skips the step to the first layer, so CurrentItem keeps its marker.
  Script("4", kKeyEsc);
  Run("Ncfounda");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().NumFoundationLayers, 4);
  EXPECT_EQ(pd().CurrentItem, 7);
  EXPECT_FALSE(driver().EverShowed("ERROR!!"));
}

TEST_F(NcfoundaTest, LettersLeaveNoTrace) {
  // The box drops the letter as it is typed and keeps both digits, so the stored count is 12 and
  // not the leading 1.
  Script("1x2", kKeyEnter);
  Run("Ncfounda");
  EXPECT_EQ(pd().NumFoundationLayers, 12);
}

}  // namespace
}  // namespace screens
