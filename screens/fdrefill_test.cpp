// The first dredged fill layer, pages 1 and 2, on the virtual driver.

#include "screens/fdrefill.h"

#include <gtest/gtest.h>

#include "screens/conventions.h"
#include "screens/fdrefill_support.h"
#include "screens/fdrefill_test_support.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyDown;
using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

// Builds both pages for the same problem and compares their place, size and tab order. On page 1
// only Option1(0) stands between the boxes and the buttons; Option1(1) and Option1(2) come after
// the buttons. On page 2 Text2 comes before Text1, an order that TypeBoxes relies on.
TEST(FdrefillDesignTest, PlacesAndOrdersTheControls) {
  struct Case {
    forms::WindowDesign design;
    int row, col, height, width;
    std::vector<std::string> tabOrder;
  };
  const Case cases[] = {
      {FdrefillDesign(LayoutProblem()),
       1,
       0,
       23,
       80,
       {"Text1", "Text2", "Text3", "Option1(0)", "Command1", "Command2", "Command3", "Option1(1)",
        "Option1(2)"}},
      {Fdrfill2Design(LayoutProblem()),
       3,
       9,
       18,
       60,
       {"Text2", "Text1", "Text3", "Command1", "Command2", "Command3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design.name);
    EXPECT_EQ(c.design.caption, "PROPERTIES OF FIRST DREDGED FILL LAYER");
    EXPECT_EQ(c.design.row, c.row);
    EXPECT_EQ(c.design.col, c.col);
    EXPECT_EQ(c.design.height, c.height);
    EXPECT_EQ(c.design.width, c.width);
    EXPECT_EQ(DesignTabOrder(c.design), c.tabOrder);
    forms::Window w(c.design);
    EXPECT_EQ(w.DefaultButton()->Caption(), "&Continue");
    EXPECT_EQ(w.CancelButton()->Caption(), "&Main Menu");
    EXPECT_EQ(w("Command2").Width(), 13);
    // Comes after the lookup of Command2 by name, so that a control the window could not find
    // would show up here.
    EXPECT_TRUE(w.Missing().empty());
  }
  forms::Window page1(FdrefillDesign(LayoutProblem()));
  EXPECT_TRUE(page1("Option1", 0).Value());
  EXPECT_EQ(page1("Option1", 2).Caption(), "Do not print any current profile.");
  EXPECT_EQ(page1("Text1").Row(), 0);
  EXPECT_EQ(page1("Text1").Col(), 64);
}

// Drives the two pages through scripted keys: a test queues its keys first, and Run then plays
// them. SetUp defines the materials once, so a test that calls Fresh() and needs them for page 2
// calls DefineMaterials again.
class FdrefillTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    DefineMaterials(pd());
  }
  // Types the three boxes of the screen shown first, in tab order.
  void TypeBoxes(const std::string& a, const std::string& b, const std::string& c) {
    // No Tab follows the last box, so the focus stays in the third one. On page 1 the values are
    // thickness, time periods and month; on page 2 they are material, void ratio and sub-layers,
    // because Text2 comes first there.
    driver().Type(a).Press(kKeyTab).Type(b).Press(kKeyTab).Type(c);
  }
  // The problem is as it was; the key filter's scratch text aside.
  bool Unchanged(data::ProblemData before) {
    // `before` is taken by value, so overwriting its scratch text leaves the caller's snapshot as
    // it was.
    before.KeyRestoreText = pd().KeyRestoreText;
    return pd() == before;
  }
  void ExpectShown(const std::string& message) {
    // The message holds its lines separated by '\r', and each one is looked for by itself. For
    // "AB\rCD" the first pass takes 0 to 2 and the second 3 to 5; start then becomes 6, past the
    // size of 5, and the loop ends.
    size_t start = 0;
    while (start <= message.size()) {
      size_t end = message.find('\r', start);
      if (end == std::string::npos) end = message.size();
      std::string line = message.substr(start, end - start);
      EXPECT_TRUE(driver().EverShowed(line)) << line;
      start = end + 1;
    }
  }
};

// An untouched layer shows empty boxes on loading, while Undo writes the stored zeros out as "0".
// The loop covers both pages; the option check is for page 1 alone, since page 2 has no options.
TEST_F(FdrefillTest, NewProblemShowsEmptyBoxesAndUndoShowsZeros) {
  for (const char* screen : {"Fdrefill", "Fdrfill2"}) {
    SCOPED_TRACE(screen);
    Fresh();
    Run(screen);
    for (const char* box : {"Text1", "Text2", "Text3"}) EXPECT_EQ(Win()(box).Text(), "") << box;
    EXPECT_EQ(Win().Focused()->Name(), std::string(screen) == "Fdrefill" ? "Text1" : "Text2");
    Win().Click(Win()("Command3"));
    for (const char* box : {"Text1", "Text2", "Text3"}) EXPECT_EQ(Win()(box).Text(), "0") << box;
    if (std::string(screen) == "Fdrefill") {
      EXPECT_TRUE(Win()("Option1", 0).Value());
    }
  }
}

TEST_F(FdrefillTest, LoadAndUndoShowTheStoredLayer) {
  auto& row = pd().FillSchedule[1];
  // By column: 2 thickness, 3 time periods, 4 month, 5 print option, 6 void ratio, 7 material, 8
  // sub-layers. Print option 3 therefore selects Option1(2).
  row = {0, 0, 5, 30, 6, 3, 6, 2, 4};
  Run("Fdrefill");
  EXPECT_EQ(Win()("Text1").Text(), "5");
  EXPECT_EQ(Win()("Text2").Text(), "30");
  EXPECT_EQ(Win()("Text3").Text(), "6");
  EXPECT_TRUE(Win()("Option1", 2).Value());
  // Changes a box and the option without storing either, so that Undo has both to bring back.
  Keys("9");
  Win()("Option1", 1).SetValue(true);
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win()("Text1").Text(), "5");
  EXPECT_TRUE(Win()("Option1", 2).Value());

  // A stored code other than 1 to 3 leaves the selection as it is.
  Fresh();
  pd().FillSchedule[1] = {0, 0, 5, 30, 6, 7, 0, 0, 0};
  Run("Fdrefill");
  EXPECT_TRUE(Win()("Option1", 0).Value());

  // Page 2 looks at the void ratio only.
  Fresh();
  // Void ratio 0 with material 2 and 4 sub-layers: the page opens as if the layer were new, and
  // only Undo shows the stored 2, 0 and 4.
  pd().FillSchedule[1] = {0, 0, 5, 30, 6, 1, 0, 2, 4};
  Run("Fdrfill2");
  EXPECT_EQ(Win()("Text2").Text(), "");
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win()("Text2").Text(), "2");
  EXPECT_EQ(Win()("Text1").Text(), "0");
  EXPECT_EQ(Win()("Text3").Text(), "4");
}

TEST_F(FdrefillTest, Page1ChecksInOrder) {
  const std::string thickness = Lines("The Initial Thickness of the First Dredged Fill",
                                      "must be a Number Greater than Zero.");
  const std::string periods = Lines("The Number of Time Periods at which Dessication Starts in",
                                    "New Dredged Fill must be an Integer Greater than Zero.");
  const std::string month = Lines("The Month at which Desication Starts must be an Integer",
                                  "between One (1) and Twelve (12)");
  struct Case {
    std::string a, b, c, message;  // "" passes
  };
  // The two extreme thicknesses test the conversion to float. 1E-51 lies below the smallest float
  // and becomes 0, so it fails as not greater than zero; 1E39 lies above the largest, about
  // 3.4E38, and gets the range message instead. The row of three zeros shows that thickness is
  // checked before the other two.
  const Case cases[] = {
      {"", "30", "6", thickness},
      {"0", "30", "6", thickness},
      {"-1", "30", "6", thickness},
      {"0.5", "30", "1", ""},
      {"5", "2.5", "6", periods},
      {"5", "0", "6", periods},
      {"5", "30", "0", month},
      {"5", "30", "13", month},
      {"5", "30", "6.5", month},
      {"5", "30", "12", ""},
      {"0", "0", "0", thickness},                                 // the first failure decides
      {"0." + std::string(50, '0') + "1", "30", "6", thickness},  // 0 as a SINGLE
      {std::string("1") + std::string(39, '0'), "30", "6", std::string(kOutOfRangeMessage)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " " + c.b + " " + c.c);
    Fresh();
    // Taken before Run, because the queued keys change nothing until then.
    const data::ProblemData before = pd();
    TypeBoxes(c.a, c.b, c.c);
    driver().Press(kKeyEnter);
    Run("Fdrefill");
    if (c.message.empty()) {
      EXPECT_EQ(Active(), "Fdrfill2");
      EXPECT_FALSE(driver().EverShowed("ERROR!!"));
      // The typed number goes through the same narrowing to float as the stored one; a plain
      // double comparison could fail on rounding.
      EXPECT_EQ(pd().FillSchedule[1][2], static_cast<float>(TextToNumber(c.a)));
      EXPECT_EQ(pd().FillSchedule[1][4], static_cast<float>(TextToNumber(c.c)));
      // No key touched the options, so Option1(0) is still selected and is stored as 0 + 1.
      EXPECT_EQ(pd().FillSchedule[1][5], 1);
    } else {
      EXPECT_EQ(Active(), "Fdrefill");
      EXPECT_TRUE(driver().EverShowed(" ERROR!! "));
      ExpectShown(c.message);
      // Storing is all or nothing: in the row "5", "2.5", "6" the valid thickness 5 must not reach
      // the problem either.
      EXPECT_TRUE(Unchanged(before)) << "nothing stored";
      EXPECT_EQ(Win()("Text1").Text(), c.a) << "the boxes stay as typed";
    }
  }
}

TEST_F(FdrefillTest, Page2ChecksInOrder) {
  const std::string number =
      Lines("The Material Identification Number must be an", "Integer Greater than Zero.");
  const std::string sublayers = Lines("The Number of Sub-Layer to Divide then First Dredged",
                                      "Fill must be an Integer Greater than Zero.");
  const std::string undefined =
      Lines("This Material Identification Number is not", "Defined, Please try again.");
  struct Case {
    std::string material, voidRatio, sublayers, message;
  };
  // Only rows 2 and 5 name dredged fill materials. Number 1 exists but belongs to the foundation,
  // and 3 belongs to no material, so both get the same message. The void ratio may be empty, yet
  // 1E39 is still refused because it does not fit a float.
  const Case cases[] = {
      {"2", "6", "4", ""},
      {"5", "", "4", ""},  // the void ratio has no check
      {"0", "6", "4", number},
      {"2.5", "6", "4", number},
      {"2", "6", "0", sublayers},
      {"2", "6", "1.5", sublayers},
      {"1", "6", "4", undefined},  // a foundation material
      {"3", "6", "4", undefined},
      {"0", "6", "0", number},  // Continue: the first failure
      {"2", std::string("1") + std::string(39, '0'), "4", std::string(kOutOfRangeMessage)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material + " " + c.voidRatio + " " + c.sublayers);
    Fresh();
    // Done before the snapshot, so that the materials are part of what Unchanged compares.
    DefineMaterials(pd());
    const data::ProblemData before = pd();
    TypeBoxes(c.material, c.voidRatio, c.sublayers);
    driver().Press(kKeyEnter);
    Run("Fdrfill2");
    if (c.message.empty()) {
      EXPECT_EQ(Active(), "Numbpt");
      const auto& row = pd().FillSchedule[1];
      // The columns do not follow the typing order: the material is typed first but stored in
      // column 7, after the void ratio in column 6.
      EXPECT_EQ(row[6], static_cast<float>(TextToNumber(c.voidRatio)));
      EXPECT_EQ(row[7], static_cast<float>(TextToNumber(c.material)));
      EXPECT_EQ(row[8], static_cast<float>(TextToNumber(c.sublayers)));
    } else {
      EXPECT_EQ(Active(), "Fdrfill2");
      ExpectShown(c.message);
      EXPECT_TRUE(Unchanged(before));
    }
  }
}

TEST_F(FdrefillTest, ContinueGoesPage1Page2ThenPrintTimes) {
  // The keys for both pages are queued in one go; those after the first Enter are read by page 2,
  // which Continue opens.
  TypeBoxes("5", "30", "6");
  // From Text3, Tab reaches Option1(0) and Down moves the selection to Option1(1), which is stored
  // as print option 2.
  driver().Press(kKeyTab).Press(kKeyDown);  // the second print option
  driver().Press(kKeyEnter);
  TypeBoxes("2", "6", "4");
  driver().Press(kKeyEnter);
  Run("Fdrefill");
  const auto& row = pd().FillSchedule[1];
  const std::array<float, 9> expected = {0, 0, 5, 30, 6, 2, 6, 2, 4};
  EXPECT_EQ(row, expected);
  EXPECT_EQ(Active(), "Numbpt");
  EXPECT_EQ(Win().Caption(), "NUMBER OF PRINT TIMES");
}

TEST_F(FdrefillTest, MainMenuStoresValidEntriesAndSkipsPage2) {
  TypeBoxes("5", "30", "6");
  // Esc presses Main Menu, the cancel button. With valid entries it stores them as Continue does,
  // but goes to the menu without showing page 2.
  driver().Press(kKeyEsc);
  Run("Fdrefill");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_FALSE(driver().EverShowed("Data is incorrect"));
  EXPECT_EQ(pd().FillSchedule[1][2], 5);
  EXPECT_EQ(pd().FillSchedule[1][5], 1);
  EXPECT_FALSE(driver().EverShowed("Material Identification Number:"));
}

TEST_F(FdrefillTest, MainMenuAsksAndNoKeepsTheEntries) {
  // Page 1: the first failing check asks; No keeps the boxes as typed.
  TypeBoxes("0", "2.5", "13");
  // The first Esc presses Main Menu, the second answers the question with No.
  driver().Press(kKeyEsc).Press(kKeyEsc);
  Run("Fdrefill");
  EXPECT_EQ(Active(), "Fdrefill");
  EXPECT_TRUE(driver().EverShowed("The Initial Thickness of the First Dredged Fill"));
  EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
  EXPECT_FALSE(driver().EverShowed("The Month at which"));
  EXPECT_EQ(Win()("Text3").Text(), "13");

  // Page 2: a material number of 0 asks under the material message, which replaces the first.
  Fresh();
  DefineMaterials(pd());
  // Set before the snapshot, so that the comparison below also proves that leaving page 2 keeps
  // what page 1 stored.
  pd().FillSchedule[1][2] = 5;  // page 1 stored before
  const data::ProblemData before = pd();
  // Material 0 and sub-layers 0 fail all three checks. Continue would report the first failure;
  // Main Menu reports the last, that the material is not defined.
  TypeBoxes("0", "6", "0");
  driver().Press(kKeyEsc).Press(kKeyEnter);  // Main Menu, Yes
  Run("Fdrfill2");
  EXPECT_TRUE(driver().EverShowed("This Material Identification Number is not"));
  EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
  // Both the material number message and the sub-layer message contain these words, so one check
  // rules out both.
  EXPECT_FALSE(driver().EverShowed("Integer Greater than Zero."));
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_TRUE(Unchanged(before)) << "Yes leaves without storing, page 1 kept";

  // Page 2, defined material but no sub-layers: the sub-layer message.
  Fresh();
  DefineMaterials(pd());
  // Material 2 is defined, so the last check passes and the sub-layer failure before it remains
  // the one reported.
  TypeBoxes("2", "6", "0");
  driver().Press(kKeyEsc);
  Run("Fdrfill2");
  EXPECT_TRUE(driver().EverShowed("The Number of Sub-Layer to Divide then First Dredged"));
  EXPECT_EQ(Active(), "Fdrfill2");
}

TEST_F(FdrefillTest, VoidRatioZeroIsStoredAndHidesPage2Values) {
  TypeBoxes("2", "0", "4");
  // A single Esc is enough: a void ratio of 0 fails no check, so no question comes up.
  driver().Press(kKeyEsc);
  Run("Fdrfill2");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().FillSchedule[1][7], 2);
  EXPECT_EQ(pd().FillSchedule[1][6], 0);
  Fresh();
  DefineMaterials(pd());
  // The void ratio is left at 0 while material and sub-layers are set; the material box still
  // opens empty, since the void ratio alone decides.
  pd().FillSchedule[1][7] = 2;
  pd().FillSchedule[1][8] = 4;
  Run("Fdrfill2");
  EXPECT_EQ(Win()("Text2").Text(), "");
}

TEST(FdrefillSupportTest, FillMaterialNumbersOnly) {
  auto pd = std::make_unique<data::ProblemData>();
  DefineMaterials(*pd);
  EXPECT_TRUE(IsFillMaterialNumber(*pd, 2));
  EXPECT_TRUE(IsFillMaterialNumber(*pd, 5));
  EXPECT_FALSE(IsFillMaterialNumber(*pd, 1)) << "a foundation material";
  EXPECT_FALSE(IsFillMaterialNumber(*pd, 0));
  // The comparison must be made in double precision. As a float, 2.0000001 rounds to 2 and would
  // wrongly match.
  EXPECT_FALSE(IsFillMaterialNumber(*pd, 2.0000001));
  // Counts beyond the table are looked at only as far as it goes.
  pd->NumFoundationMaterials = 29;
  pd->NumFillMaterials = 20;
  pd->Material[30][1] = 44;
  EXPECT_TRUE(IsFillMaterialNumber(*pd, 44));
  pd->NumFoundationMaterials = 30;
  EXPECT_FALSE(IsFillMaterialNumber(*pd, 44));
}

}  // namespace
}  // namespace screens
