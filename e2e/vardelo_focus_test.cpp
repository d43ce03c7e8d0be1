// VARDELO in a real terminal (tmux, 80 x 25): where the user's keys go.
// After an ERROR!! message or the exit question answered No, the focus is
// back in the box the user was editing, so the correction typed next goes
// into it; Tab and Shift+Tab select a box's text, so typing replaces it, and
// the file dialog's name box starts that way, so a name typed replaces
// "*.KVI".

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

class VardeloFocusTest : public VardeloFixture {
 protected:
  std::vector<std::string> WorkFiles() const override { return {"TESTCELA.KVI"}; }
};

constexpr const char* kFoundations = "No. of Different Compressible Foundation Materials:";
constexpr const char* kFills = "Number of Different Dredged Fill Materials:";
constexpr const char* kQuestion = "Data is incorrect, 'Exit' anyway?.";
constexpr const char* kZeroFills = "Layers can't be Equal to Zero";

TEST_F(VardeloFocusTest, AfterTheMessageTheCorrectionGoesIntoTheBoxBeingEdited) {
  Keys({"Enter"});  // Create New Data File
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Down(2);
  Keys({"Enter"});
  REACH("NTMaterial", kFoundations, kFills);
  tmux->Type("1");
  Keys({"Tab"});
  tmux->Type("0");
  Keys({"Escape"});  // Main Menu: the check fails, the question comes
  REACH("the exit question", kQuestion, kZeroFills);
  tmux->Type("n");  // No: the screen stays as typed
  ASSERT_TRUE(Gone(kQuestion)) << tmux->Capture();
  Keys({"Enter"});  // Continue: the same check, now its message
  REACH("the ERROR!! message", " ERROR!! ", kZeroFills);
  ASSERT_EQ(tmux->Capture().find(kQuestion), std::string::npos) << "Continue, not Main Menu again";
  Keys({"Enter"});  // OK
  ASSERT_TRUE(Gone(kZeroFills)) << tmux->Capture();
  Keys({"BSpace"});
  tmux->Type("2");  // into the fill box, not onto a button
  Keys({"Enter"});
  REACH("Maproper", "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1");
  EXPECT_EQ(tmux->Capture().find("ERROR!!"), std::string::npos) << tmux->Capture();

  // Back on NTMaterial the stored counts show: the correction was stored.
  Keys({"M-m"});  // Main Menu from Maproper: its empty boxes fail, the question comes
  REACH("the exit question", kQuestion);
  tmux->Type("y");
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Down(2);
  Keys({"Enter"});
  REACH("NTMaterial", kFoundations, kFills);
  EXPECT_NE(RowOf(kFills).find("│2 "), std::string::npos) << tmux->Capture();
}

TEST_F(VardeloFocusTest, TabSelectsTheTextAndTypingReplacesIt) {
  Down(1);
  Keys({"Enter"});  // Edit Existing Data File
  REACH("the open dialog", " OPEN ", "File Name:", "*.KVI");
  tmux->Type("TESTCELA.KVI");  // no Backspace: the name replaces the pattern
  Keys({"Enter"});
  REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");
  Down(2);
  Keys({"Enter"});
  REACH("NTMaterial", kFoundations, kFills);
  ASSERT_NE(RowOf(kFills).find("│1 "), std::string::npos) << tmux->Capture();
  Keys({"Tab"});
  tmux->Type("3");
  Keys({"BTab"});
  tmux->Type("2");
  ASSERT_TRUE(WaitFor("│2 ")) << tmux->Capture();
  for (int i = 0; i < 100 && RowOf(kFills).find("│3 ") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_NE(RowOf(kFills).find("│3 "), std::string::npos) << tmux->Capture();
  EXPECT_NE(RowOf(kFoundations).find("│2 "), std::string::npos) << tmux->Capture();
}

}  // namespace
}  // namespace e2e
