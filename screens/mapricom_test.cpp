// The incompressible foundation screen Mapricom on the virtual driver.

#include <gtest/gtest.h>

#include "screens/mapricom.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

// These constants hold the first line of each two-line message, which is enough to tell the
// messages apart. They must match the screen's text letter for letter.
constexpr const char* kVoidRatio = "The Void Ratio of the Incompressible Foundation";
constexpr const char* kPermeability = "The Permeability of the Incompressible Foundation";
constexpr const char* kDrainage = "The Length of Drainage Path of the Incompressible Foundation";
constexpr const char* kUnitWeight = "The Unit Weight of Water in the Incompressible Foundation";
constexpr const char* kPressure = "The Excess Pore Presure at which Secondary Compression";
constexpr const char* kTooLarge = "This Number is too Large to be Stored,";

class MapricomTest : public VardeloFixture {
 protected:
  // Starts each scenario from a fresh problem and registers a simple Fdrefill, so a successful
  // Continue has somewhere to arrive. The flag defaults to 1 because with 0 the seventh box is
  // disabled and could not be typed into.
  void Problem(int16_t secondaryCompression = 1) {
    Fresh();
    RegisterScreen(ctx(), "Fdrefill", [](AppContext&) { return StandIn("Fdrefill"); });
    pd().SecondaryCompression = secondaryCompression;
  }
  // The seven boxes typed in tab order, then `button`.
  void Values(const std::vector<std::string>& values, int button = kKeyEnter) {
    // An empty string types nothing and just tabs past the box. After the seventh Tab the focus is
    // on Continue, so Enter presses it, while Esc reaches Main Menu from anywhere.
    for (const std::string& v : values) driver().Type(v).Press(kKeyTab);
    driver().Press(button);
  }
};

// Checks the layout without running the screen, so it needs neither the fixture nor a key script.
TEST(MapricomDesignTest, PlacesLabelsBoxesAndButtons) {
  forms::Window w(MapricomDesign(LayoutProblem()));
  EXPECT_EQ(w.Caption(), "PROPERTIES OF INCOMPRESIBLE FOUNDATION LAYER");
  EXPECT_EQ(std::make_tuple(w.Row(), w.Col(), w.Height(), w.Width()),
            std::make_tuple(0, 3, 25, 73));
  struct Place {
    const char* name;
    int row, col, height, width;
  };
  // Every box is three rows high and starts one row above its label, for example Text3 at row 7
  // beside Label4 at row 8.
  const Place places[] = {
      {"Label8", 2, 2, 1, 3},     {"Label2", 2, 5, 1, 27},    {"Text1", 1, 36, 3, 15},
      {"Label9", 5, 2, 1, 3},     {"Label3", 5, 5, 1, 28},    {"Text2", 4, 36, 3, 15},
      {"Label10", 8, 2, 1, 3},    {"Label4", 8, 5, 2, 28},    {"Text3", 7, 36, 3, 15},
      {"Label11", 11, 2, 1, 3},   {"Label5", 11, 5, 2, 30},   {"Text4", 10, 36, 3, 15},
      {"Label12", 14, 2, 1, 3},   {"Label6", 14, 5, 2, 28},   {"Text5", 13, 36, 3, 15},
      {"Label13", 17, 2, 1, 3},   {"Label1", 17, 5, 1, 26},   {"Text6", 16, 36, 3, 15},
      {"Label14", 20, 2, 1, 3},   {"Label7", 20, 5, 3, 31},   {"Text7", 19, 36, 3, 15},
      {"Command1", 2, 54, 3, 12}, {"Command2", 6, 54, 3, 12}, {"Command3", 10, 54, 3, 12},
  };
  for (const Place& p : places) {
    // Adds the control's name to a failure, which would otherwise show only two tuples of numbers.
    SCOPED_TRACE(p.name);
    EXPECT_EQ(
        std::make_tuple(w(p.name).Row(), w(p.name).Col(), w(p.name).Height(), w(p.name).Width()),
        std::make_tuple(p.row, p.col, p.height, p.width));
  }
  // Tab order follows the order of the controls in the design, so reordering entries there breaks
  // this check even when all positions stay the same.
  std::vector<std::string> order;
  for (forms::Control* c : w.TabStops()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                             "Text7", "Command1", "Command2", "Command3"}));
  EXPECT_EQ(w.DefaultButton()->Caption(), "&Continue");
  EXPECT_EQ(w.CancelButton()->Caption(), "&Main Menu");
  EXPECT_TRUE(w.Missing().empty());
}

TEST_F(MapricomTest, ShowsTheLabelsWrappedOnTheirRows) {
  Problem();
  Run("Mapricom");
  for (const char* text : {"A.", "Void Ratio:", "Length of Drainage Path in",
                           "Incompressible Foundation:", "Excess Pore-Water Pressure at",
                           "Unit Weight of Water:", "G."})
    EXPECT_TRUE(driver().Shows(text)) << text << "\n" << driver().Text();
}

TEST_F(MapricomTest, ANewProblemShowsEmptyBoxesAndUndoZeros) {
  Problem();
  Run("Mapricom");
  // The void ratio of a new problem is 0, so loading leaves the boxes empty. Undo does not ask
  // that question and writes the stored zeros.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(Win()("Text" + std::to_string(i)).Text(), "") << i;
  driver().Alt('u');
  Run("Mapricom");
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(Win()("Text" + std::to_string(i)).Text(), "0") << i;
}

TEST_F(MapricomTest, ContinueStoresAllSevenAndGoesToTheFirstFillLayer) {
  Problem();
  // The values sit on the edges of the rules: a negative elevation is allowed because elevations
  // have no sign check, and a pressure of 0 passes because only negative ones are refused.
  Values({"0.8", "0.000001", "10", "-12.5", "0", "62.4", "0"});
  Run("Mapricom");
  EXPECT_FALSE(driver().EverShowed("ERROR!!"));
  EXPECT_EQ(Active(), "Fdrefill");
  // Element 0 is unused, so box Text1 belongs to element 1 and Text7 to element 7.
  const std::array<float, 8> expected{0, 0.8f, 0.000001f, 10, -12.5f, 0, 62.4f, 0};
  EXPECT_EQ(pd().IncompFoundation, expected);

  // Shown again in the general form; Main Menu stores and goes to the menu.
  Fresh();
  // The stored values are put in directly this time, to see how loading formats them and whether
  // leaving through Main Menu writes them back the same.
  pd().IncompFoundation = expected;
  pd().SecondaryCompression = 1;
  Run("Mapricom");
  EXPECT_EQ(Win()("Text2").Text(), "1E-06");
  EXPECT_EQ(Win()("Text4").Text(), "-12.5");
  EXPECT_EQ(Win()("Text6").Text(), "62.4");
  driver().Press(kKeyEsc);
  Run("Mapricom");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().IncompFoundation, expected) << "untouched boxes store their values unchanged";
}

// The checks run in their own order: the unit weight is the fourth.
TEST_F(MapricomTest, ContinueReportsTheFirstFailingCheck) {
  struct Case {
    std::vector<std::string> values;
    const char* message;
  };
  // A 1 with forty zeros is 1E40, beyond the largest float of about 3.4E38. It passes the sign
  // check and fails only on size.
  const std::string huge = "1" + std::string(40, '0');
  // Most rows break more than one rule, so they prove the order as well as the rule. The fourth
  // has a bad unit weight and a bad pressure and must report the unit weight. The sixth puts the
  // huge number in an elevation, which is looked at only after all five checks pass; the seventh
  // puts it in the void ratio, where the size test follows the sign test.
  const Case cases[] = {
      {{"", "", "", "", "", "", "-1"}, kVoidRatio},
      {{"1", "0", "0", "", "", "0", ""}, kPermeability},
      {{"1", "1", "-3", "", "", "0", ""}, kDrainage},
      {{"1", "1", "1", "", "", "0", "-1"}, kUnitWeight},
      {{"1", "1", "1", "", "", "1", "-1"}, kPressure},
      {{"1", "1", "1", huge, "", "1", "0"}, kTooLarge},
      {{huge, "1", "1", "", "", "1", "0"}, kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Problem();
    Values(c.values);
    Run("Mapricom");
    EXPECT_EQ(Active(), "Mapricom");
    // Compares addresses, not text. That works because each case holds the very same constant that
    // the loop goes through, so exactly one message is expected per case.
    for (const char* m : {kVoidRatio, kPermeability, kDrainage, kUnitWeight, kPressure, kTooLarge})
      EXPECT_EQ(driver().EverShowed(m), m == c.message) << m;
    // Storing is all or nothing: even the valid void ratio of 1 in the later cases must not reach
    // the problem.
    EXPECT_EQ(pd().IncompFoundation, (std::array<float, 8>{}));
  }
}

TEST_F(MapricomTest, MainMenuAsksAtTheFirstFailure) {
  Problem();
  // Unit weight and pressure are both wrong. This screen does not ask for the last failure to be
  // kept, so Main Menu must name the unit weight.
  Values({"1", "1", "1", "", "", "0", "-1"}, kKeyEsc);
  Run("Mapricom");
  EXPECT_TRUE(driver().EverShowed(kUnitWeight));
  EXPECT_FALSE(driver().EverShowed(kPressure));
  EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
  // The script gives no answer to the question, so the screen stays and the typed text is still in
  // its box.
  EXPECT_EQ(Active(), "Mapricom");
  EXPECT_EQ(Win()("Text7").Text(), "-1");

  Problem();
  Values({"1", "1", "1", "", "", "0", "-1"}, kKeyEsc);
  // Alt+Y answers Yes, which leaves the screen but drops everything typed.
  driver().Alt('y');
  Run("Mapricom");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().IncompFoundation, (std::array<float, 8>{}));
}

TEST_F(MapricomTest, WithoutSecondaryCompressionThePressureIsKeptButNotEdited) {
  Problem(0);
  // The pressure of 3 is set after Problem(0), giving a stored pressure with the flag off. The
  // menu would turn the flag on in this state; running the screen directly avoids that.
  pd().IncompFoundation = {0, 1, 1, 1, 0, 0, 62.4f, 3};
  driver().Alt('u');
  Run("Mapricom");
  EXPECT_FALSE(Win()("Text7").Enabled());
  EXPECT_EQ(Win()("Text7").Text(), "3");
  driver().Press(kKeyEnter);
  Run("Mapricom");
  EXPECT_EQ(Active(), "Fdrefill");
  // A disabled box must not lose its value: Continue has to leave the 3 as it was.
  EXPECT_EQ(pd().IncompFoundation[7], 3);
}

}  // namespace
}  // namespace screens
