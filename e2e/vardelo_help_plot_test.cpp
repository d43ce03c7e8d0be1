// VARDELO in a real terminal (tmux, 80 x 25): F1 shows the help of the box
// the user is in and gives the screen back as it was; F5 on the material
// table plots TEST CELL A's first curve and names a slip by its point.

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

class VardeloHelpPlotTest : public VardeloFixture {
 protected:
  std::vector<std::string> WorkFiles() const override { return {"TESTCELA.KVI"}; }

  // TEST CELL A opened from the start screen, up to its first material's properties.
  void OpenFirstMaterial() {
    Down(1);
    Keys({"Enter"});  // Edit Existing Data File
    REACH("the open dialog", " OPEN ", "File Name:", "*.KVI");
    tmux->Type("TESTCELA.KVI");
    Keys({"Enter"});
    REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");
    Down(2);
    Keys({"Enter"});
    REACH("NTMaterial", "NUMBER OF COMPRESSIBLE FOUNDATION AND DREDGED FILL MATERIALS");
    Keys({"Enter"});
    REACH("Maproper", "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1",
          "Specific Gravity of Solids:");
  }

  // Polls until the screen is `screen` again; false when it does not come back.
  bool ComesBackTo(const std::string& screen) {
    for (int i = 0; i < 100; ++i) {
      if (tmux->Capture() == screen) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

TEST_F(VardeloHelpPlotTest, F1ShowsTheHelpOfTheBoxAndTheScreenComesBackAsItWas) {
  OpenFirstMaterial();
  Keys({"Tab"});  // the specific gravity, its text selected
  ASSERT_TRUE(WaitFor("2.7")) << tmux->Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the screen settles
  const std::string before = tmux->Capture();

  Keys({"F1"});
  REACH("the help window", " Specific Gravity of Solids ", "Esc or Enter: close");
  Keys({"Escape"});
  ASSERT_TRUE(ComesBackTo(before)) << tmux->Capture();

  // The box kept the focus and its selection: what is typed replaces the value.
  tmux->Type("2.65");
  REACH("the new value", "2.65");
  EXPECT_EQ(tmux->Capture().find("2.72.65"), std::string::npos) << tmux->Capture();

  // The menus' help names the help key.
  Keys({"M-m"});
  REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");
  Keys({"F1"});
  REACH("the help of a menu item", " Problem Description ", "F1 on any item");
  Keys({"Enter"});
  REACH("Mainmenu again", "MAIN VARDELO MENU: TESTCELA.KVI");
  EXPECT_EQ(tmux->Capture().find("F1 on any item"), std::string::npos) << tmux->Capture();
}

TEST_F(VardeloHelpPlotTest, F5PlotsTheFirstMaterialAndNamesAPlantedSlip) {
  OpenFirstMaterial();
  Keys({"Enter"});
  REACH("Properti", "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1", "Permea-");
  Keys({"F5"});
  REACH("the plot of the stored curve", "CURVE AS TYPED", "void ratio : effective stress",
        "void ratio : permeability", "No warnings:");
  const std::string plot = tmux->Capture();
  EXPECT_NE(plot.find("effective stress"), std::string::npos);
  EXPECT_NE(plot.find("\u25CF"), std::string::npos) << plot;  // point 1, the focused row
  Keys({"Escape"});
  REACH("Properti again", "Permea-");

  // Point 2's permeability typed without its decimal point, and a third point.
  Keys({"Down", "Right", "Right"});
  for (int i = 0; i < 10; ++i) Keys({"BSpace"});
  tmux->Type("5");
  Keys({"Down"});
  tmux->Type("0.000001");
  Keys({"Left"});
  tmux->Type("10");
  Keys({"Left"});
  tmux->Type("0.6");
  REACH("the third point", "0.6");
  Keys({"F5"});
  REACH("the warning of the slip", "Point 2: the permeability 5 is more than",
        "The point shown as \u25CF is point 3.");
  Keys({"Enter"});
  REACH("the table as typed", "Permea-", "0.6");
  EXPECT_EQ(tmux->Capture().find("Point 2:"), std::string::npos) << tmux->Capture();
}

}  // namespace
}  // namespace e2e
