// The program execution option screen on the virtual driver.

#include "screens/execdata.h"

#include <gtest/gtest.h>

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
using forms::kKeyEsc;

class ExecdataTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    Stand();
  }
  void Stand() {
    RegisterScreen(ctx(), "NTMaterial", [](AppContext&) { return StandIn("NTMaterial"); });
  }
};

TEST_F(ExecdataTest, DesignAndPlace) {
  // Built directly from the design, the window still has its designed place; the move to row 1 and
  // width 69 shows only after Run below.
  forms::Window w(ExecdataDesign(LayoutProblem()));
  EXPECT_TRUE(w.Missing().empty());
  EXPECT_EQ(w.Caption(), "PROGRAM EXECUTION DATA");
  EXPECT_EQ(FrameOf(w), "2, 6, 20, 68");
  std::vector<std::pair<int, std::string>> order;
  for (const auto& c : w.Controls())
    if (c->TakesFocus()) order.push_back({c->TabIndex(), c->Name() + std::to_string(c->Index())});
  // Pairs sort by tab index first. The names end in the control index: Option12 is Option1 with
  // index 2, and Command1-1 is Command1 with index -1.
  std::sort(order.begin(), order.end());
  std::vector<std::string> names;
  for (auto& [tab, name] : order) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Option10", "Option11", "Command1-1", "Command2-1",
                                             "Command3-1", "Option12"}));
  Run("Execdata");
  EXPECT_EQ(FrameOf(Win()), "1, 6, 20, 69");
  EXPECT_TRUE(driver().Shows("specified times."));
  EXPECT_TRUE(driver().Shows("and initial conditions."));
}

TEST_F(ExecdataTest, LoadSelectsTheStoredOption) {
  struct Case {
    int16_t stored;
    int selected;
  };
  // Codes 1 to 3 select index code - 1; 0, 7 and -1 match no option and leave the first selected.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{7, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.stored);
    Fresh();
    pd().ExecutionOption = c.stored;
    Run("Execdata");
    EXPECT_EQ(Win().SelectedIndex("Option1"), c.selected);
  }
}

TEST_F(ExecdataTest, LeavingAlwaysStoresAnOption) {
  struct Case {
    int downs;
    bool mainMenu;
    int16_t stored;
    std::string next;
  };
  // Each Down moves the selection by one and the stored code is the index + 1: two give 3. With no
  // Down the first option is still stored as 1, and Esc stores too.
  const Case cases[] = {
      {0, false, 1, "NTMaterial"}, {1, false, 2, "NTMaterial"}, {2, true, 3, "Mainmenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downs);
    Fresh();
    Stand();
    pd().RestartMode = 1;  // still the main menu: not a restart screen
    for (int i = 0; i < c.downs; ++i) driver().Press(kKeyDown);
    if (c.mainMenu)
      driver().Press(kKeyEsc);
    else
      Enter();
    Run("Execdata");
    EXPECT_EQ(Active(), c.next);
    EXPECT_EQ(pd().ExecutionOption, c.stored);
  }
}

TEST_F(ExecdataTest, UndoOfANewProblemSelectsTheThirdOption) {
  Run("Execdata");
  EXPECT_EQ(Win().SelectedIndex("Option1"), 0);
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win().SelectedIndex("Option1"), 2);
  // Changing the code directly shows that Undo reads the problem again: 2 selects index 1.
  pd().ExecutionOption = 2;
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win().SelectedIndex("Option1"), 1);
  EXPECT_EQ(pd().ExecutionOption, 2) << "Undo stores nothing";
}

}  // namespace
}  // namespace screens
