#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"

namespace e2e {
namespace {

const std::string kDemo = std::string(KV_BINARY_DIR) + "/tools/forms_demo";

// Runs the demo inside a shell that records the terminal settings before and
// after, so the test can tell whether the program gave the terminal back.
std::string DemoCommand() {
  return "stty -g > before.txt; " + kDemo +
         " result.txt; echo demo-exit=$?; stty -g > after.txt; echo shell-again";
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The terminal is back in the state the shell had: its settings, and the
// normal screen (the shell's lines written after the program, no window).
void ExpectTerminalRestored(TmuxSession& tmux, const std::string& dir) {
  ASSERT_TRUE(tmux.WaitFor("shell-again")) << tmux.Capture();
  std::string before = ReadFile(dir + "/before.txt"), after = ReadFile(dir + "/after.txt");
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(before, after) << "terminal settings differ after the program";
  std::string screen = tmux.Capture();
  EXPECT_NE(screen.find("shell-again"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("FORMS DEMO"), std::string::npos) << "window left on screen:\n" << screen;
}

TEST(FormsTerminalTest, TypingTabMessageBoxAndEscThroughTheRealTerminal) {
  std::string dir = MakeTempDir();
  TmuxSession tmux(DemoCommand(), dir);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("FORMS DEMO")) << tmux.Capture();

  tmux.Type("12a");        // the numeric box takes the A key back
  tmux.SendKeys({"KP3"});  // and a keypad digit, which the terminal tells apart
  tmux.SendKeys({"Tab"});
  tmux.Type("héllo");
  ASSERT_TRUE(tmux.WaitFor("│héllo")) << tmux.Capture();
  std::string screen = tmux.Capture();
  EXPECT_NE(screen.find("│12            │"), std::string::npos) << screen;
  EXPECT_NE(tmux.CaptureWithColours().find("44m"), std::string::npos)
      << "item letters on a blue background";

  tmux.SendKeys({"Tab", "Down"});   // Tab reaches the option group; Down selects Two
  tmux.SendKeys({"BTab", "BTab"});  // Shift+Tab back to the number box, its text selected
  tmux.SendKeys({"Right"});         // Right keeps the text and puts the cursor after it
  tmux.Type("5");
  tmux.SendKeys({"M-s"});  // Alt+S: the access key of Show
  ASSERT_TRUE(tmux.WaitFor("Number: 125")) << tmux.Capture();
  screen = tmux.Capture();
  EXPECT_NE(screen.find("Text: héllo"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Kind: Two"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" SHOWN "), std::string::npos) << screen;

  tmux.SendKeys({"Enter"});  // OK closes the box
  Pause(300);
  EXPECT_EQ(tmux.Capture().find("Number: 125"), std::string::npos) << tmux.Capture();

  tmux.SendKeys({"Escape"});  // the cancel button ends the demo
  ExpectTerminalRestored(tmux, dir);
  EXPECT_NE(tmux.Capture().find("demo-exit=0"), std::string::npos) << tmux.Capture();
  EXPECT_EQ(ReadFile(dir + "/result.txt"), "Text1=125\nText2=héllo\n");
}

TEST(FormsTerminalTest, TerminalIsHandedToAChildAndTakenBack) {
  std::string dir = MakeTempDir();
  TmuxSession tmux(DemoCommand(), dir);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("FORMS DEMO")) << tmux.Capture();
  tmux.Type("42");
  tmux.SendKeys({"M-o"});
  ASSERT_TRUE(tmux.WaitFor("in-the-shell")) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find("FORMS DEMO"), std::string::npos) << "the child has the screen";
  tmux.Type("typed");  // the child reads a line in cooked mode, echoed
  ASSERT_TRUE(tmux.WaitFor("typed")) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("FORMS DEMO")) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("│42"), std::string::npos) << "drawn again as it was";
  tmux.Type("1");  // keys reach the window again: the access key left the focus in the box
  ASSERT_TRUE(tmux.WaitFor("│421")) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ExpectTerminalRestored(tmux, dir);
  EXPECT_EQ(ReadFile(dir + "/result.txt"), "Text1=421\nText2=\n");
}

TEST(FormsTerminalTest, SmallTerminalGetsANoticeUntilItIsLargeEnough) {
  std::string dir = MakeTempDir();
  TmuxSession tmux(DemoCommand(), dir);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("FORMS DEMO")) << tmux.Capture();
  tmux.Type("12");
  ASSERT_TRUE(tmux.WaitFor("│12 ")) << tmux.Capture();
  const std::string before = tmux.CaptureWithColours();
  tmux.Resize(70, 20);
  ASSERT_TRUE(tmux.WaitFor("at least 80 x 25")) << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find("FORMS DEMO"), std::string::npos);
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitFor("FORMS DEMO")) << tmux.Capture();
  // Every cell comes back, not only those that changed since the last frame.
  Pause(200);
  EXPECT_EQ(tmux.CaptureWithColours(), before);
  tmux.SendKeys({"Escape"});
  ExpectTerminalRestored(tmux, dir);
}

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's handler, which the terminal's own passes the signal on to,
// reports a SEGV its way and ends with status 1.
constexpr const char* kSegvStatus = "demo-exit=1";
#else
constexpr const char* kSegvStatus = "demo-exit=139";
#endif

TEST(FormsTerminalTest, TerminalIsRestoredAfterSignals) {
  struct Case {
    int signal;
    const char* status;  // as the shell reports it: 128 + the signal (none for SIGINT,
                         // which the shell takes as its own interruption)
  };
  const Case cases[] = {{SIGTERM, "demo-exit=143"},
                        {SIGHUP, "demo-exit=129"},
                        {SIGINT, nullptr},
                        {SIGSEGV, kSegvStatus}};
  for (const Case& c : cases) {
    std::string dir = MakeTempDir();
    TmuxSession tmux(DemoCommand(), dir);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("FORMS DEMO")) << tmux.Capture();
    // The demo is the shell's child in the pane.
    int shell = tmux.PanePid();
    ASSERT_GT(shell, 0);
    int demo = std::atoi(RunCommand("pgrep -P " + std::to_string(shell)).c_str());
    ASSERT_GT(demo, 0);
    ASSERT_EQ(kill(demo, c.signal), 0);
    ExpectTerminalRestored(tmux, dir);
    if (c.status) {
      EXPECT_NE(tmux.Capture().find(c.status), std::string::npos) << "signal " << c.signal << "\n"
                                                                  << tmux.Capture();
    }
  }
}

}  // namespace
}  // namespace e2e
