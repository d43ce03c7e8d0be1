// After a failed check the focus is in the first box that failed, its text
// selected, on Continue (after the OK box) and on Main Menu (after No), on
// the virtual driver through the real screens.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screens/screen_test_support.h"

namespace screens {
namespace {

class FailedBoxFocusTest : public VardeloFixture {};

TEST_F(FailedBoxFocusTest, TheFocusGoesToTheFirstBoxThatFailed) {
  struct Case {
    const char* what;
    std::string screen;
    std::function<void(data::ProblemData&)> problem;
    int button;  // Enter (Continue) or Esc (Main Menu)
    std::string box;
    int index;
    const char* message;  // shown before the focus moved
  };
  const Case cases[] = {
      {"Mapricom: the unit weight, fourth check, sixth box", "Mapricom",
       [](data::ProblemData& p) { p.IncompFoundation = {0, 0.5f, 0.001f, 2, 10, 12, 0, 1}; },
       forms::kKeyEnter, "Text6", -1, "The Unit Weight of Water"},
      {"Maprocom: Main Menu keeps the last message, the focus the first box", "Maprocom",
       [](data::ProblemData& p) {
         p.NumFoundationLayers = 1;
         p.NumFoundationMaterials = 1;
         p.Material[1][1] = 3;
         p.FoundationLayer[1] = {0, -1, 3, 0};
         p.CurrentItem = 1;
       },
       forms::kKeyEsc, "Text1", -1, "The Number of Sub-Layers"},
      {"Anpreeva: the rainfall of March", "Anpreeva",
       [](data::ProblemData& p) {
         p.Climate[1][5] = -1;
         p.Climate[2][3] = -1;
       },
       forms::kKeyEnter, "Text2", 2, "The Rainfall Expected can't be a"},
      {"Properti: the stress of point 17", "Properti",
       [](data::ProblemData& p) {
         p.NumFillMaterials = 1;
         p.CurrentItem = 1;
         p.MaterialCurve[1][1][17] = 2;
         p.MaterialCurve[1][2][17] = -5;
       },
       forms::kKeyEnter, "Text5", 1, "There can't be a Material Property with"},
      {"Fdrfill2: the material, not defined", "Fdrfill2",
       [](data::ProblemData& p) { p.FillSchedule[1] = {0, 0, 1, 30, 6, 1, 2.5f, 7, 4}; },
       forms::kKeyEnter, "Text2", -1, "This Material Identification Number is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    pd().SecondaryCompression = 1;
    c.problem(pd());
    driver().Press(c.button);
    driver().Press(c.button == forms::kKeyEnter ? forms::NamedKey(forms::kKeyEnter)
                                                : forms::AltKey('n'));  // OK, or No
    driver().Type("7");
    Run(c.screen);
    EXPECT_TRUE(driver().EverShowed(c.message)) << driver().Text();
    ASSERT_EQ(Active(), c.screen);
    EXPECT_EQ(Win().Focused(), &Win()(c.box, c.index)) << driver().Text();
    EXPECT_EQ(Win()(c.box, c.index).Text(), "7") << "the refused value was selected";
  }
}

TEST_F(FailedBoxFocusTest, ABoxThatCannotTakeTheFocusLeavesItWhereItWas) {
  // Without secondary compression the pressure box is disabled, but checked.
  pd().SecondaryCompression = 0;
  pd().IncompFoundation = {0, 0.5f, 0.001f, 2, 10, 12, 9.81f, -1};
  driver().Press(forms::kKeyTab).Press(forms::kKeyEnter).Press(forms::kKeyEnter);
  Run("Mapricom");
  EXPECT_TRUE(driver().EverShowed("The Excess Pore Presure")) << driver().Text();
  EXPECT_EQ(Win().Focused(), &Win()("Text2"));
  EXPECT_EQ(pd().IncompFoundation[7], -1);
}

}  // namespace
}  // namespace screens
