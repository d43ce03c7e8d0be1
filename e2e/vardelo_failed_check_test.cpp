// VARDELO in a real terminal (tmux, 80 x 25): after a failed check the focus
// is in the first box that failed, its text selected, so the correction the
// user types replaces the refused value even when another box was being
// edited.

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

class VardeloFailedCheckTest : public VardeloFixture {
 protected:
  // The screen row that holds `label`, "" when none does.
  std::string RowOf(const std::string& label) {
    std::istringstream in(tmux->Capture());
    for (std::string row; std::getline(in, row);)
      if (row.find(label) != std::string::npos) return row;
    return {};
  }
  // Polls until `text` has left the screen.
  bool Gone(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (tmux->Capture().find(text) == std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

constexpr const char* kMapricom = "PROPERTIES OF INCOMPRESIBLE FOUNDATION LAYER";
constexpr const char* kDrainage = "Length of Drainage Path in";
constexpr const char* kDrainageMessage =
    "The Length of Drainage Path of the Incompressible Foundation";

TEST_F(VardeloFailedCheckTest, TheCorrectionGoesIntoTheBoxThatFailed) {
  Keys({"Enter"});  // Create New Data File
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Down(4);
  Keys({"Enter"});  // Incompressible Foundation Material Properties
  REACH("Mapricom", kMapricom, kDrainage);
  // The drainage path is refused; the unit weight is the box being edited.
  Boxes({"0.5", "0.001", "0", "10", "-12.5", "9.81"});
  REACH("the ERROR!! message", " ERROR!! ", kDrainageMessage);
  Keys({"Enter"});  // OK
  ASSERT_TRUE(Gone(kDrainageMessage)) << tmux->Capture();
  tmux->Type("2");  // replaces the refused 0
  Keys({"Enter"});
  REACH("Fdrefill", "PROPERTIES OF FIRST DREDGED FILL LAYER");
  EXPECT_EQ(tmux->Capture().find("ERROR!!"), std::string::npos) << tmux->Capture();

  // Reopened, the screen shows what was stored.
  Keys({"Escape"});  // Main Menu from Fdrefill: its empty boxes fail, the question comes
  REACH("the exit question", "Data is incorrect, 'Exit' anyway?.");
  tmux->Type("y");
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Down(4);
  Keys({"Enter"});
  REACH("Mapricom", kMapricom, kDrainage);
  EXPECT_NE(RowOf(kDrainage).find("│2 "), std::string::npos) << tmux->Capture();
  EXPECT_NE(RowOf("Unit Weight of Water:").find("│9.81 "), std::string::npos) << tmux->Capture();
}

}  // namespace
}  // namespace e2e
