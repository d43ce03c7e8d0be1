// VARDELO in a real terminal (tmux, 80 x 25): Ctrl+C and Ctrl+\ ask the exit
// question, a hang-up rescues the unsaved problem into a file that the file
// dialog offers again, and keys that terminfo does not describe never type
// characters into a box.

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class VardeloSignalsTest : public VardeloFixture {
 protected:
  void SetUp() override { PrepareWork(); }
  // VARDELO with its standard error and exit status kept, the shell staying
  // after it so that the screen it left can be read.
  void StartRecorded() {
    Start("TERM=xterm-256color {} 2> err.txt; echo vardelo-ended-$?; sleep 60");
  }
  std::vector<std::string> RescueFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work))
      if (e.path().filename().string().rfind("VARDELO-RESCUE-", 0) == 0)
        names.push_back(e.path().filename().string());
    return names;
  }
  int VardeloPid() {
    return std::atoi(RunCommand("pgrep -P " + std::to_string(tmux->PanePid())).c_str());
  }
};

TEST_F(VardeloSignalsTest, CtrlCAsksTheExitQuestionNoGoesOnTypingYesEnds) {
  StartRecorded();
  Keys({"Enter"});  // Create New Data File
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: UNTITLED.KVI")) << tmux->Capture();
  Keys({"Enter"});  // Problem Description
  ASSERT_TRUE(WaitFor("Do not Simulate Secondary Compression")) << tmux->Capture();
  tmux->Type("TEST");
  for (const char* key : {"C-c", "C-\\"}) {
    SCOPED_TRACE(key);
    Keys({key});
    ASSERT_TRUE(WaitFor("Are you sure you want to quit?.")) << tmux->Capture();
    EXPECT_NE(tmux->Capture().find("(Did you save your data?)"), std::string::npos);
    Keys({"n"});  // No
    EXPECT_TRUE(Gone("Are you sure")) << tmux->Capture();
  }
  // Ctrl+S does not freeze the screen: flow control is off.
  Keys({"C-s"});
  tmux->Type(" CELL");
  ASSERT_TRUE(WaitFor("TEST CELL")) << "the typing went on in the same box\n" << tmux->Capture();

  Keys({"C-c"});
  ASSERT_TRUE(WaitFor("Are you sure you want to quit?.")) << tmux->Capture();
  Keys({"Enter"});  // Yes: as the menus' Exit
  ASSERT_TRUE(WaitFor("vardelo-ended-0")) << tmux->Capture();
  const std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("Version 1.0"), std::string::npos) << screen;
  EXPECT_TRUE(RescueFiles().empty()) << "an Exit confirmed is the user's own choice";
}

// A hang-up with an unsaved problem: the rescue file, the word on standard
// error, the exit by the signal; the next VARDELO lists the file to open.
TEST_F(VardeloSignalsTest, HangUpWritesTheProblemToARescueFileOfferedNextTime) {
  StartRecorded();
  Keys({"Enter", "Enter"});
  ASSERT_TRUE(WaitFor("Do not Simulate Secondary Compression")) << tmux->Capture();
  Boxes({"RESCUE ME"});  // stored by Continue
  ASSERT_TRUE(WaitFor("Complete execution and printing of soil data,")) << tmux->Capture();
  const int pid = VardeloPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGHUP), 0);
  ASSERT_TRUE(WaitFor("vardelo-ended-129")) << tmux->Capture();

  const std::vector<std::string> files = RescueFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(ReadFile(work + "/" + files[0]).find("RESCUE ME"), std::string::npos);
  EXPECT_EQ(ReadFile(work + "/err.txt"),
            "vardelo: the unsaved problem was written to " + work + "/" + files[0] + "\n");
  EXPECT_EQ(tmux->Capture().find("Complete execution"), std::string::npos)
      << "the terminal is back\n"
      << tmux->Capture();

  // The next run offers it in the dialog.
  Start();
  Down(1);
  Keys({"Enter"});  // Edit Existing Data File
  ASSERT_TRUE(WaitFor(" OPEN ")) << tmux->Capture();
  EXPECT_TRUE(WaitFor(files[0].substr(0, 17))) << tmux->Capture();

  // Nothing changed since that open: a hang-up now writes nothing more.
  const int again = VardeloPid();
  ASSERT_GT(again, 0);
  ASSERT_EQ(kill(again, SIGTERM), 0);
  int status = -1;
  ASSERT_TRUE(tmux->WaitForExit(&status));
  EXPECT_EQ(status, 143);
  EXPECT_EQ(RescueFiles().size(), 1u);
}

// Inside tmux with TERM=xterm-256color, Home and End arrive as sequences the
// terminfo entry does not list ("ESC [ 1 ~"): they must not type "1" and "4".
TEST_F(VardeloSignalsTest, EditingAndFunctionKeysTypeNothingIntoANumericBox) {
  StartRecorded();
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: UNTITLED.KVI")) << tmux->Capture();
  Down(2);
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("NUMBER OF COMPRESSIBLE FOUNDATION AND DREDGED FILL MATERIALS"))
      << tmux->Capture();
  tmux->Type("25");
  Keys({"Home", "End", "PPage", "NPage", "IC", "F5", "F12", "C-Right", "S-Up"});
  tmux->Type("0");
  ASSERT_TRUE(WaitFor("250")) << tmux->Capture();
  const std::string line = RowOf("250");
  EXPECT_NE(line.find("│250 "), std::string::npos) << line;
  for (const char* stray : {"1", "4", "~", "[", ";"})
    EXPECT_EQ(line.find(stray), std::string::npos) << stray << " in: " << line;
}

}  // namespace
}  // namespace e2e
