// SKETRAN in a real terminal (tmux, 80 x 25): a frame shows, the program waits
// for Return, the next frame follows, and at the end the terminal is back in
// its normal screen with its settings unchanged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kSketran = std::string(KV_BINARY_DIR) + "/sketran";

std::string DemoFolder(bool withFont) {
  const std::string dir = MakeTempDir();
  for (const char* name : {"DEMO.skc", "DEMO.skd", "DEMO.kvp", "HELV.FON"}) {
    if (!withFont && std::string(name) == "HELV.FON") continue;
    fs::copy_file(std::string(KV_SOURCE_DIR) + "/examples/" + name, dir + "/" + name);
  }
  return dir;
}

// Runs SKETRAN between two marks, keeping the terminal settings before and
// after in files so that the test can compare them. The shell stays: when a
// pane ends, tmux scrolls its screen by a line for its notice, which would
// take the first mark away.
std::string Wrapped(const std::string& args) {
  return "echo BEFORE; stty -g > tty-before; " + kSketran + " " + args +
         "; s=$?; stty -g > tty-after; echo \"AFTER:$s\"; sleep 60";
}

TEST(SketranTerminalTest, FramesWaitForReturnAndTheTerminalIsGivenBack) {
  const std::string dir = DemoFolder(true);
  TmuxSession tmux(Wrapped("DEMO /D"), dir);
  ASSERT_TRUE(tmux.Started());
  // The first frame of the fill: its time label and the prompt.
  ASSERT_TRUE(tmux.WaitFor("Press Return to Continue")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitFor("30.")) << tmux.Capture();
  const std::string first = tmux.Capture();
  EXPECT_EQ(first.find("BEFORE"), std::string::npos);  // the alternate screen
  // The picture itself: tmux offers no pixel protocol, so it comes in block
  // symbols (the dashed grid gives half blocks).
  EXPECT_NE(first.find("\u2590"), std::string::npos) << first;
  // It waits: nothing changes without Return.
  EXPECT_FALSE(tmux.WaitFor("150.", std::chrono::milliseconds(700)));
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("150.")) << tmux.Capture();
  // Eighteen curves in all; the last Return ends the program.
  for (int i = 2; i <= 18; ++i) {
    tmux.SendKeys({"Enter"});
    if (i < 18) {
      ASSERT_TRUE(tmux.WaitFor("Press Return to Continue")) << i;
    }
  }
  ASSERT_TRUE(tmux.WaitFor("AFTER:")) << tmux.Capture();
  const std::string last = tmux.Capture();
  EXPECT_NE(last.find("BEFORE"), std::string::npos) << last;
  EXPECT_NE(last.find("AFTER:0"), std::string::npos) << last;
  EXPECT_EQ(last.find("Press Return"), std::string::npos) << last;
  EXPECT_EQ(ReadFile(dir + "/tty-before"), ReadFile(dir + "/tty-after"));
  fs::remove_all(dir);
}

// Four curves on one frame: each later time label replaces the whole number
// of the one before in the character-cell picture too.
TEST(SketranTerminalTest, TimeLabelShowsOnlyTheLatestTime) {
  const std::string dir = DemoFolder(true);
  std::string skd;
  for (const char* time : {"1000", "2000", "8000", "30"}) {
    skd += std::string("3\n") + time + "\n0 5 50 2\n1 6 60 2\n2 0 70 2\n";
  }
  std::ofstream(dir + "/DEMO.skd") << skd;
  TmuxSession tmux(Wrapped("DEMO /D"), dir);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("Time: 1000.")) << tmux.Capture();
  for (const char* next : {"Time: 2000.", "Time: 8000.", "Time:   30."}) {
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor(next)) << tmux.Capture();
    const std::string screen = tmux.Capture();
    for (const char* old : {"1000.", "2000.", "8000.", "8 30."}) {
      if (std::string(next).find(old) == std::string::npos) {
        EXPECT_EQ(screen.find(old), std::string::npos) << old << " under " << next << "\n"
                                                       << screen;
      }
    }
  }
  for (int i = 0; i < 9; ++i) tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("AFTER:0")) << tmux.Capture();
  fs::remove_all(dir);
}

TEST(SketranTerminalTest, MissingFontsAreReportedOnTheNormalScreen) {
  const std::string dir = DemoFolder(false);
  TmuxSession tmux(Wrapped("DEMO"), dir);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("Enter directory for .FON files:")) << tmux.Capture();
  tmux.Type("/nowhere");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("AFTER:")) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(screen.find("BEFORE"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Error : cannot find font files"), std::string::npos) << screen;
  EXPECT_NE(screen.find("AFTER:0"), std::string::npos) << screen;
  EXPECT_EQ(ReadFile(dir + "/tty-before"), ReadFile(dir + "/tty-after"));
  fs::remove_all(dir);
}

TEST(SketranTerminalTest, InputEndingWhileAFrameWaitsEndsTheProgram) {
  const std::string dir = DemoFolder(true);
  TmuxSession tmux(Wrapped("DEMO /E </dev/null"), dir);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("AFTER:")) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(screen.find("BEFORE"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Error: input ended, program terminated."), std::string::npos) << screen;
  EXPECT_NE(screen.find("AFTER:0"), std::string::npos) << screen;
  EXPECT_EQ(ReadFile(dir + "/tty-before"), ReadFile(dir + "/tty-after"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
