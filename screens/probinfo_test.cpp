// The problem description screen on the virtual driver.

#include "screens/probinfo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screens/screen_test_support.h"

namespace screens {
namespace {

// Row, column, height and width of the window on the screen.
std::string FrameOf(const forms::Window& w) {
  forms::Rect r = w.Frame();
  return std::to_string(r.row) + ", " + std::to_string(r.col) + ", " + std::to_string(r.height) +
         ", " + std::to_string(r.width);
}

using forms::kKeyDown;
using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyLeft;
using forms::kKeyRight;
using forms::kKeyTab;

// The controls that take the focus, in the design's tab order, as "Name(i)".
std::vector<std::string> DesignTabOrder(const forms::WindowDesign& design) {
  // The window is built straight from the design and not run, so this is the order before any
  // Load. The pointers in `all` belong to `w`, so the names are copied out before it goes.
  forms::Window w(design);
  std::vector<const forms::Control*> all;
  for (const auto& c : w.Controls())
    if (c->TakesFocus()) all.push_back(c.get());
  // The sort is stable: controls with equal tab indexes keep the order in which the window holds
  // them.
  std::stable_sort(all.begin(), all.end(),
                   [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
  std::vector<std::string> names;
  // A control outside a control array has a negative index and gets no "(i)" suffix.
  for (auto* c : all)
    names.push_back(c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : ""));
  return names;
}

class ProbinfoTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    Stands();
  }
  void Stands() {
    // The lambda copies a pointer to a string literal, which stays valid after the loop and after
    // SetUp.
    for (const char* name : {"Execdata", "Nndmtype"})
      RegisterScreen(ctx(), name, [name](AppContext&) { return StandIn(name); });
  }
  void Restart() {
    Fresh();
    Stands();
    pd().RestartMode = 1;
  }
  // Tab from the description to the secondary-compression group.
  void ToSecondaryGroup() { driver().Press(kKeyTab); }
};

TEST_F(ProbinfoTest, Design) {
  forms::WindowDesign d = ProbinfoDesign(LayoutProblem());
  EXPECT_EQ(d.caption, "PROBLEM DESCRIPTION/INFORMATION");
  // Tab order does not follow the element index: in the second group element 1 comes before
  // element 0.
  EXPECT_EQ(DesignTabOrder(d),
            (std::vector<std::string>{"Text1", "Option1(0)", "Option1(1)", "Option2(1)",
                                      "Option2(0)", "Command1", "Command2", "Command3"}));
  forms::Window w(d);
  EXPECT_TRUE(w.Missing().empty());
  EXPECT_EQ(w.DefaultButton()->Name(), "Command1");
  EXPECT_EQ(w.CancelButton()->Name(), "Command2");
  EXPECT_EQ(w("Command2").Width(), 12) << "Main Menu in a column of buttons";
  EXPECT_TRUE(w("Option1", 0).Value());
  EXPECT_TRUE(w("Option2", 0).Value());
}

TEST_F(ProbinfoTest, LoadPlacesTheScreenByMode) {
  pd().ProblemTitle = "TEST CELL A";
  // The stored option is one more than the element it selects: 2 selects Option2(1), 1 selects
  // Option2(0).
  pd().ContinuationOption = 2;
  // SecondaryCompression is left unset here. A nonzero ratio alone must make Load set it to 1 and
  // select Option1(1).
  pd().IncompFoundation[7] = 0.5f;
  Run("Probinfo");
  EXPECT_EQ(FrameOf(Win()), "1, 1, 23, 78");
  EXPECT_EQ(Win()("Text1").Text(), "TEST CELL A");
  EXPECT_EQ(pd().SecondaryCompression, 1) << "set from IncompFoundation(7) on Load";
  EXPECT_TRUE(Win()("Option1", 1).Value());
  EXPECT_TRUE(Win()("Option2", 1).Value());
  EXPECT_TRUE(driver().Shows("Do not Simulate Secondary Compression"));
  EXPECT_TRUE(driver().Shows("File for Restart"));

  // In a restart the first frame is hidden and disabled, the second moves up to row 4, and the
  // window shrinks from 23 rows to 17 and starts at row 3.
  Restart();
  pd().IncompFoundation[7] = 0.5f;
  Run("Probinfo");
  EXPECT_EQ(FrameOf(Win()), "3, 1, 17, 78");
  EXPECT_FALSE(Win()("Frame1").Visible());
  EXPECT_FALSE(Win()("Frame1").Enabled());
  EXPECT_FALSE(Win()("Option1", 1).Visible());
  EXPECT_EQ(Win()("Frame2").Row(), 4);
  EXPECT_FALSE(driver().Shows("Secondary Compression"));
  EXPECT_TRUE(driver().Shows("Select Desired Option"));
  EXPECT_TRUE(Win()("Option1", 0).Value()) << "the hidden choice keeps its design selection";
  EXPECT_TRUE(Win()("Option2", 0).Value()) << "ContinuationOption 0 shows Do Not Save";
}

TEST_F(ProbinfoTest, DoNotSimulateOverwritesTheMaterialRatios) {
  // One foundation and one fill material make two rows in use, so rows 1 and 2 must take the fixed
  // ratios while row 3 keeps its 0.5.
  pd().NumFoundationMaterials = 1;
  pd().NumFillMaterials = 1;
  for (int c = 1; c <= 3; ++c) {
    pd().Material[c][3] = 0.5f;
    pd().Material[c][4] = 0.7f;
  }
  driver().Type("CELL 7");
  Enter();
  Run("Probinfo");
  EXPECT_EQ(Active(), "Execdata");
  EXPECT_EQ(pd().ProblemTitle, "CELL 7");
  EXPECT_EQ(pd().SecondaryCompression, 0);
  // The second group was never touched, so its design selection, element 0, is stored as 1.
  EXPECT_EQ(pd().ContinuationOption, 1);
  for (int c = 1; c <= 2; ++c) {
    EXPECT_EQ(pd().Material[c][3], 0.04f);
    EXPECT_EQ(pd().Material[c][4], 0.15f);
  }
  EXPECT_EQ(pd().Material[3][3], 0.5f) << "rows beyond the materials stay";

  // Simulate, and save the continuation file: no material value changes.
  Fresh();
  Stands();
  pd().NumFillMaterials = 1;
  pd().Material[1][3] = 0.5f;
  // With a ratio of 0, Load selects "Do not Simulate", which is why one Down is needed to reach
  // the other choice.
  pd().IncompFoundation[7] = 0;
  ToSecondaryGroup();
  driver().Press(kKeyDown);
  driver().Press(kKeyTab).Press(kKeyDown);  // Option2 group: to "Save Output"
  driver().Press(kKeyEsc);                  // Main Menu stores as Continue does
  Run("Probinfo");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().SecondaryCompression, 1);
  EXPECT_EQ(pd().ContinuationOption, 2);
  EXPECT_EQ(pd().Material[1][3], 0.5f);

  // Opened again before IncompFoundation(7) has a value: "Do not Simulate" again, stored as 0.
  Fresh();
  Stands();
  // The two values disagree on purpose: Load goes by the ratio, not by the stored flag, so
  // pressing Continue at once turns the 1 into 0.
  pd().SecondaryCompression = 1;
  pd().IncompFoundation[7] = 0;
  Enter();
  Run("Probinfo");
  EXPECT_EQ(pd().SecondaryCompression, 0);
}

// A restart has no secondary-compression choice, so Continue clears both the flag and
// IncompFoundation(7), whatever they held. The material table stays, as the new fill material does
// not count among the rows that are overwritten.
TEST_F(ProbinfoTest, RestartStoresNoSecondaryCompressionAndGoesOnToTheRestartScreens) {
  Restart();
  pd().IncompFoundation[7] = 0.5f;
  pd().SecondaryCompression = 1;
  pd().NumNewFillMaterials = 1;
  pd().Material[1][3] = 0.5f;
  Enter();
  Run("Probinfo");
  EXPECT_EQ(Active(), "Nndmtype");
  EXPECT_EQ(pd().SecondaryCompression, 0);
  EXPECT_EQ(pd().IncompFoundation[7], 0);
  EXPECT_EQ(pd().Material[1][3], 0.5f) << "no foundation or fill rows in a restart";

  Restart();
  // Esc is the Main Menu button; in a restart it leads to Remamenu instead of Mainmenu.
  driver().Press(kKeyEsc);
  Run("Probinfo");
  EXPECT_EQ(Active(), "Remamenu");
}

// Load and Undo treat an unset ContinuationOption differently: Load shows element 0, Undo selects
// element 1. The clicks come after Run, on the window it leaves open once the queued keys are used
// up.
TEST_F(ProbinfoTest, UndoShowsTheStoredChoices) {
  // A problem whose ContinuationOption is still 0: Undo picks "Save Output".
  pd().ProblemTitle = "OLD";
  driver().Type("NEW");
  Run("Probinfo");
  EXPECT_TRUE(Win()("Option2", 0).Value());
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win()("Text1").Text(), "OLD");
  EXPECT_TRUE(Win()("Option2", 1).Value());
  EXPECT_TRUE(Win()("Option1", 0).Value());
  // Undo reads the flag itself, not IncompFoundation(7), so setting the flag is enough to select
  // "Simulate".
  pd().SecondaryCompression = 1;
  pd().ContinuationOption = 1;
  Win().Click(Win()("Command3"));
  EXPECT_TRUE(Win()("Option1", 1).Value());
  EXPECT_TRUE(Win()("Option2", 0).Value());
}

TEST_F(ProbinfoTest, TheApostropheCannotBeTyped) {
  driver().Type("IT'S");
  Run("Probinfo");
  EXPECT_EQ(Win()("Text1").Text(), "ITS");
  // The Right arrow shares the apostrophe's code: it still moves the cursor.
  Fresh();
  Stands();
  // Two Lefts put the cursor between A and B, and Right moves it between B and C, giving ABXC. Had
  // the filter swallowed the arrow, the result would be AXBC.
  driver().Type("ABC").Press(kKeyLeft).Press(kKeyLeft).Press(kKeyRight).Type("X");
  Run("Probinfo");
  EXPECT_EQ(Win()("Text1").Text(), "ABXC");
}

TEST_F(ProbinfoTest, TheDescriptionIsStoredInTheDataFilesCodePage) {
  driver().Type("Café Ω ñ");
  Enter();
  Run("Probinfo");
  // Each accented or Greek letter takes two bytes as typed and one as stored, so 11 bytes become
  // 8. In the literal the spaces also end the hex escapes, which would otherwise take in any hex
  // digits that follow.
  EXPECT_EQ(pd().ProblemTitle, "Caf\x82 \xEA \xA4");
  EXPECT_EQ(DecodeTitle(pd().ProblemTitle), "Café Ω ñ");
  // Shown again as typed.
  Fresh();
  Stands();
  pd().ProblemTitle = "Caf\x82";
  Run("Probinfo");
  EXPECT_EQ(Win()("Text1").Text(), "Café");
}

TEST_F(ProbinfoTest, ACharacterTheFileCannotHoldIsRefused) {
  struct Case {
    const char* typed;
    const char* refused;
  };
  // The refused character may stand in the middle or at the start, and where two have no byte the
  // first is named. The last case is the typographic apostrophe, which can be typed, unlike the
  // plain one, and is refused on Continue.
  for (const Case& c : {Case{"CELL €5", "€"}, Case{"堤防", "堤"}, Case{"A’B", "’"}}) {
    SCOPED_TRACE(c.typed);
    Fresh();
    Stands();
    pd().ProblemTitle = "OLD";
    pd().SecondaryCompression = 1;
    pd().IncompFoundation[7] = 0.5f;
    // End and three Backspaces clear "OLD", so the box holds just the text of the case.
    driver().Press(forms::kKeyEnd);
    for (int i = 0; i < 3; ++i) driver().Press(forms::kKeyBackspace);
    driver().Type(c.typed);
    Enter();
    Run("Probinfo");
    EXPECT_EQ(Active(), "Probinfo");
    EXPECT_TRUE(driver().EverShowed(std::string("contain the Character ") + c.refused))
        << driver().Text();
    EXPECT_EQ(pd().ProblemTitle, "OLD");
    EXPECT_EQ(pd().IncompFoundation[7], 0.5f) << "nothing stored";
  }
  // Main Menu asks; Yes leaves without storing.
  Fresh();
  Stands();
  // Esc asks for the main menu, the check fails and the question appears; Enter answers Yes.
  driver().Type("€").Press(kKeyEsc).Press(kKeyEnter);
  Run("Probinfo");
  EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().ProblemTitle, "");
  // Storing would have made this 1, as the design selection does, so 0 shows that the whole store
  // was skipped and not just the title.
  EXPECT_EQ(pd().ContinuationOption, 0);

  // A control character read from a file is named by its code.
  Fresh();
  Stands();
  // The driver types nothing here: the byte comes from the stored title, passes through the box
  // and is refused when Continue encodes it again.
  pd().ProblemTitle = "A\x01";
  Enter();
  Run("Probinfo");
  EXPECT_TRUE(driver().EverShowed("contain the Character of Code 1 ,")) << driver().Text();
  EXPECT_EQ(Active(), "Probinfo");

  // The order of the calls matters: both refusals must leave "kept" in place, and then the empty
  // title, which is a success, replaces it with nothing.
  std::string bytes = "kept";
  EXPECT_EQ(EncodeTitle("A'B", bytes), "'") << "the quote that delimits the title";
  EXPECT_EQ(EncodeTitle("A\rB", bytes), "\r");
  EXPECT_EQ(bytes, "kept");
  EXPECT_EQ(EncodeTitle("", bytes), "");
  EXPECT_EQ(bytes, "") << "an empty description stays empty";
}

}  // namespace
}  // namespace screens
