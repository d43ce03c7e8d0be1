// VARDELO in a real terminal (tmux, 80 x 25): the start screen, the menus,
// the file dialog's open and save, the shell and the end of the program.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that ends with the statement, so the file is flushed and closed before
// the caller goes on, for instance to start VARDELO. A file already there is replaced.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// SetUp stops after the work folder is ready, so tmux is null until the test calls Start; no key
// or capture may come before that.
class VardeloTest : public VardeloFixture {
 protected:
  // Each test starts VARDELO itself, some after writing files of their own
  // or through a wrapper.
  void SetUp() override { PrepareWork(); }
  std::vector<std::string> WorkFiles() const override { return {"TESTCELA.KVI", "RESTARTA.KVI"}; }
  // The file dialog's name box first waited for: these tests come to it
  // without a REACH.
  void TypeName(const std::string& name) {
    // This version hides the fixture's, which is not virtual, so the call below has to be
    // qualified or it would call itself. When the wait fails, only this helper returns: the
    // failure is recorded, but the test body runs on to its own next ASSERT.
    ASSERT_TRUE(WaitFor("File Name:")) << tmux->Capture();
    VardeloFixture::TypeName(name);
  }
};

TEST_F(VardeloTest, CreateNewDataFileShowsTheUntitledMainMenu) {
  Start();
  std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("(•) Create New Data File"), std::string::npos) << screen;
  EXPECT_NE(screen.find("By: the VARDELO developers"), std::string::npos) << screen;
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: UNTITLED.KVI")) << tmux->Capture();
  EXPECT_TRUE(WaitFor("Shell to DOS (To return type \"Exit\")"));
}

TEST_F(VardeloTest, GuardMessagesOfItemsThreeFiveAndSixOnAnEmptyProblem) {
  Start();
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: UNTITLED.KVI"));
  struct Step {
    int down;
    std::string title, first, second;
  };
  // Each count starts from the item selected last, because closing a message leaves the selection
  // where it was: 3, then 3 + 2 = 5, then 5 + 1 = 6 steps below the entry the menu opens on.
  const Step steps[] = {
      {3, " Error!! ", "The Different Types of Compressible Foundation", "has not been Defined."},
      {2, " ERROR!! ", "The Different Types of Dredged Fill Layers", "has not been Defined."},
      {1, " ERROR!! ", "The Different Types of Dredged Fill Layers", "has not been Defined."},
  };
  for (const Step& s : steps) {
    Down(s.down);
    Keys({"Enter"});
    ASSERT_TRUE(WaitFor(s.first)) << tmux->Capture();
    std::string screen = tmux->Capture();
    EXPECT_NE(screen.find(s.title), std::string::npos) << screen;
    EXPECT_NE(screen.find(s.second), std::string::npos) << screen;
    Keys({"Enter"});
    // The second and third steps expect the same text, so the old message has to be gone first;
    // otherwise the next WaitFor could be satisfied by it before the new one is drawn.
    ASSERT_TRUE(Gone(s.first)) << tmux->Capture();
    EXPECT_NE(tmux->Capture().find("MAIN VARDELO MENU: UNTITLED.KVI"), std::string::npos);
  }
}

TEST_F(VardeloTest, SavingAnEmptyProblemWritesNothingAndKeepsAnOlderFile) {
  Write(work + "/OLD.KVI", "an older file\n");
  Start();
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: UNTITLED.KVI"));
  Down(10);
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor(" SAVE "));
  TypeName("OLD.KVI");
  ASSERT_TRUE(WaitFor("There is Data Incorrect or Missing in the Data File,")) << tmux->Capture();
  EXPECT_NE(tmux->Capture().find("please go through it again."), std::string::npos);
  // The message also names the first value at fault: in a problem with nothing entered the unit
  // weight of water is still 0.
  EXPECT_NE(tmux->Capture().find("the unit weight of water 0 is not greater than 0"),
            std::string::npos)
      << tmux->Capture();
  Keys({"Enter"});
  // The title takes the typed name even though the save was refused, so it proves nothing about
  // the disk; the bytes of the file do.
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: OLD.KVI")) << tmux->Capture();
  EXPECT_EQ(ReadFile(work + "/OLD.KVI"), "an older file\n");

  Keys({"Enter"});  // the save item is still selected
  ASSERT_TRUE(WaitFor(" SAVE "));
  TypeName("NEW.KVI");
  ASSERT_TRUE(WaitFor("There is Data Incorrect or Missing in the Data File,")) << tmux->Capture();
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: NEW.KVI"));
  EXPECT_FALSE(fs::exists(work + "/NEW.KVI"));
  // Looks for NEW anywhere in a name, so that a partly written or temporary file left beside the
  // target, such as NEW.KVI.tmp, fails the test too.
  for (const auto& entry : fs::directory_iterator(work))
    EXPECT_EQ(entry.path().filename().string().find("NEW"), std::string::npos) << entry.path();
}

TEST_F(VardeloTest, EditingTheExampleAndSavingItElsewhereWritesIdenticalBytes) {
  Start();
  OpenExisting("TESTCELA.KVI");
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: TESTCELA.KVI")) << tmux->Capture();
  Down(10);
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor(" SAVE "));
  TypeName("COPY.KVI");
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: COPY.KVI")) << tmux->Capture();
  EXPECT_EQ(tmux->Capture().find("ERROR!!"), std::string::npos);
  // Compared with the shipped example and not with the copy in the work folder, so a change made
  // to that copy by the session could not hide a difference.
  EXPECT_EQ(ReadFile(work + "/COPY.KVI"), ReadFile(kExamples + "TESTCELA.KVI"));
}

TEST_F(VardeloTest, RestartDataOpenedAsDataFileLandsInTheRestartMenu) {
  Start();
  OpenExisting("RESTARTA.KVI");
  ASSERT_TRUE(WaitFor("MAIN VARDELO RESTART MENU: RESTARTA.KVI")) << tmux->Capture();
  EXPECT_NE(tmux->Capture().find("Number of New Dredged Fill Materials"), std::string::npos);
}

TEST_F(VardeloTest, TypedPatternListsMatchingFilesUpperCased) {
  for (const char* f : {"a.dat", "B.DAT", "c.KVI"}) Write(work + "/" + f, "x\n");
  Start();
  Down(1);
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor(" OPEN "));
  // This file has to be listed first; without that, its absence after the new pattern would prove
  // nothing.
  ASSERT_TRUE(WaitFor("c.KVI")) << tmux->Capture();
  TypeName("*.dat");
  ASSERT_TRUE(WaitFor("*.DAT")) << tmux->Capture();
  // The old list leaving the screen marks the new one as drawn, so the capture below does not
  // catch the dialog halfway. The pattern was typed in lower case, yet both a.dat and B.DAT must
  // match it.
  ASSERT_TRUE(Gone("c.KVI")) << tmux->Capture();
  std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("a.dat"), std::string::npos) << screen;
  EXPECT_NE(screen.find("B.DAT"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("TESTCELA.KVI"), std::string::npos) << screen;
}

TEST_F(VardeloTest, ShellThenExitReturnsToTheSameMenuAndSelection) {
  Start();
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: UNTITLED.KVI"));
  Down(13);
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("Type 'Exit' to Return to VARDELO")) << tmux->Capture();
  EXPECT_EQ(tmux->Capture().find("MAIN VARDELO MENU"), std::string::npos);
  // The shell does the sum, so "shell-42" can only come from the command's output; the echoed
  // command line shows "shell-$((6*7))" and does not satisfy the wait.
  tmux->Type("echo shell-$((6*7))");
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("shell-42")) << tmux->Capture();
  tmux->Type("exit");
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: UNTITLED.KVI")) << tmux->Capture();
  std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("(•) Shell to DOS"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Type 'Exit'"), std::string::npos) << screen;
  // The menu takes keys again: up to item 12, Restart Interactive Data Program.
  Keys({"Up", "Enter"});
  EXPECT_TRUE(WaitFor("INTERACTIVE DATA PROGRAM")) << tmux->Capture();
}

TEST_F(VardeloTest, RestartWithUnsavedChangesAsksFirstAndNoKeepsTheMenu) {
  Start();
  OpenExisting("TESTCELA.KVI");
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: TESTCELA.KVI")) << tmux->Capture();
  // Unchanged since the open: straight to the start screen.
  Down(12);
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("INTERACTIVE DATA PROGRAM")) << tmux->Capture();
  // Checked only once the start screen is up: a question asked on the way would have held the
  // program before it.
  EXPECT_EQ(tmux->Capture().find("Are you sure"), std::string::npos) << tmux->Capture();

  // A changed problem description, stored with Main Menu.
  OpenExisting("TESTCELA.KVI");
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: TESTCELA.KVI")) << tmux->Capture();
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("PROBLEM DESCRIPTION/INFORMATION")) << tmux->Capture();
  // One typed character is enough to make the problem differ from the file it was opened from.
  tmux->Type("B");
  Keys({"Escape"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: TESTCELA.KVI")) << tmux->Capture();
  Down(12);
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("Are you sure you want to restart?.")) << tmux->Capture();
  EXPECT_NE(tmux->Capture().find("(Your changes have not been saved)"), std::string::npos);
  Keys({"Escape"});  // No
  ASSERT_TRUE(Gone("Are you sure you want to restart?.")) << tmux->Capture();
  std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("MAIN VARDELO MENU: TESTCELA.KVI"), std::string::npos) << screen;
  EXPECT_NE(screen.find("(•) Restart Interactive Data Program"), std::string::npos) << screen;

  // The change is still there to save: saved, Restart asks no more.
  Keys({"Up", "Up", "Enter"});  // Save Data File and Remain in VARDELO
  ASSERT_TRUE(WaitFor(" SAVE ")) << tmux->Capture();
  TypeName("CHANGED.KVI");
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: CHANGED.KVI")) << tmux->Capture();
  // Shows that the edit survived the refused restart and reached the new file; equal bytes would
  // mean that it was lost.
  EXPECT_NE(ReadFile(work + "/CHANGED.KVI"), ReadFile(kExamples + "TESTCELA.KVI"));
  // The save item, 10 below the first, is still selected after the dialog, so two steps down lead
  // back to Restart at 12.
  Keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(WaitFor("INTERACTIVE DATA PROGRAM")) << tmux->Capture();
  EXPECT_EQ(tmux->Capture().find("Are you sure"), std::string::npos) << tmux->Capture();
}

TEST_F(VardeloTest, ExitYesPrintsTheCreditsAndGivesTheTerminalBack) {
  // The shell stays after VARDELO so the screen it left can be read as it is
  // (a dead pane's notice would scroll it).
  Start("stty -g > before.txt; {}; rc=$?; stty -g > after.txt; echo vardelo-ended-$rc; sleep 60");
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: UNTITLED.KVI"));
  Keys({"Escape"});
  ASSERT_TRUE(WaitFor("Are you sure you want to quit?.")) << tmux->Capture();
  EXPECT_NE(tmux->Capture().find("(Did you save your data?)"), std::string::npos);
  Keys({"Enter"});
  // The wrapper prints this line after both stty calls, so before.txt and after.txt are complete
  // once it shows. The 0 is VARDELO's own status, kept in rc before the second stty could
  // overwrite it.
  ASSERT_TRUE(WaitFor("vardelo-ended-0")) << tmux->Capture();
  std::string screen = tmux->Capture();
  EXPECT_NE(screen.find("VARDELO Iteractive Data Program"), std::string::npos) << screen;
  EXPECT_NE(screen.find("By: the VARDELO developers"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Version 1.0"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("MAIN VARDELO MENU"), std::string::npos) << "left on the program's screen";
  std::string before = ReadFile(work + "/before.txt"), after = ReadFile(work + "/after.txt");
  // Two stty calls that both failed would leave two empty files, which compare equal; this keeps
  // the check below from passing that way.
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(before, after) << "terminal modes changed";
}

// NO_COLOR: the screens keep their layout; reverse video marks the focused entry.
class VardeloNoColourTest : public VardeloFixture {
 protected:
  void SetUp() override {
    PrepareWork();
    if (HasFatalFailure()) return;
    Start("NO_COLOR=1 {}");
  }
};

TEST_F(VardeloNoColourTest, ScreensKeepTheirLayoutInReverseVideo) {
  const std::string colours = tmux->CaptureWithColours();
  EXPECT_FALSE(HasColour(colours)) << colours;
  // The focused option of the start screen is in reverse video.
  const size_t option = colours.find("Create New Data File");
  ASSERT_NE(option, std::string::npos) << colours;
  // The last escape sequence opened before the option's text is taken as the one that sets its
  // look.
  const size_t sgr = colours.rfind("\x1b[", option);
  ASSERT_NE(sgr, std::string::npos);
  // The text between "ESC [" and "m" gets a semicolon at both ends so that 7 is found only as a
  // whole parameter: "0;7" becomes ";0;7;" and matches, while "37" becomes ";37;" and does not.
  const std::string params = ";" + colours.substr(sgr + 2, colours.find('m', sgr) - sgr - 2) + ";";
  EXPECT_NE(params.find(";7;"), std::string::npos) << params;
  // A second session in the same folder, started with the command Start builds but without
  // NO_COLOR. The fixture's own session stays open beside it, so both start screens can be
  // compared as plain text.
  TmuxSession coloured("LANG=C.UTF-8 SHELL=/bin/sh " + kVardelo, work);
  ASSERT_TRUE(coloured.Started());
  ASSERT_TRUE(coloured.WaitFor("INTERACTIVE DATA PROGRAM")) << coloured.Capture();
  EXPECT_EQ(tmux->Capture(), coloured.Capture()) << "the same layout";
  EXPECT_TRUE(HasColour(coloured.CaptureWithColours())) << "colours without it";
}

// The command line as scripts and package tools use it: no terminal needed for the answers.
TEST(VardeloArgumentsTest, HelpAndVersionWithoutATerminalAndUsageErrors) {
  const std::string vardelo = std::string(KV_BINARY_DIR) + "/vardelo";
  struct Case {
    std::string args;
    int status;
    std::string outStart, err;
  };
  // The arguments are pasted into a shell line, hence the quotes inside some of them. --help
  // counts even after a file name, and --version answers before the unknown option behind it is
  // reported. In the last case printf makes a real escape character after the "-"; the message
  // must show it as "?", so that it cannot clear the user's screen.
  const Case cases[] = {
      {"--help", 0, "Usage: vardelo [--help] [--version]\n", ""},
      {"-h", 0, "Usage: vardelo", ""},
      {"TESTCELA.KVI --help", 0, "Usage: vardelo", ""},
      {"--version --frobnicate", 0, "vardelo 1.0.0\n", ""},
      {"--frobnicate", 2, "", "vardelo: unknown option '--frobnicate'\nTry 'vardelo --help'.\n"},
      {"TESTCELA.KVI", 2, "",
       "vardelo: unexpected argument 'TESTCELA.KVI'\nTry 'vardelo --help'.\n"},
      {"\"$(printf '%s\\033[2J' -)\"", 2, "",
       "vardelo: unknown option '-?[2J'\nTry 'vardelo --help'.\n"},
  };
  const std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());  // else the parent of "/err" would be the root
  const std::string errFile = dir + "/err";
  for (const Case& c : cases) {
    int status = -1;
    // With standard input from /dev/null and the output going into cat, neither is a terminal. The
    // 2> belongs to vardelo and empties the file on each run, so the file holds this case's
    // messages alone.
    const std::string out =
        RunCommand(vardelo + " " + c.args + " </dev/null 2>" + errFile + " | cat", &status);
    // Only the start of the output is compared, so the help text may grow; substr copes with
    // output shorter than that. An empty outStart would match anything here, which is why it gets
    // its own check below.
    EXPECT_EQ(out.substr(0, c.outStart.size()), c.outStart) << c.args;
    if (c.outStart.empty()) {
      EXPECT_EQ(out, "") << c.args;
    }
    EXPECT_EQ(ReadFile(errFile), c.err) << c.args;
    // A pipeline ends with the status of its last command, here cat, so the program runs once more
    // without the pipe to get its own exit status.
    int direct = -1;
    RunCommand(vardelo + " " + c.args + " </dev/null >/dev/null 2>&1", &direct);
    EXPECT_EQ(direct, c.status) << c.args;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
