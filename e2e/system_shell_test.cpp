// The command interpreter in a real terminal: a full-screen program (the
// shell_demo tool) hands the terminal to the banner and the user's shell and
// takes it back, as VARDELO's Shell item does.

#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace e2e {
namespace {

const std::string kDemo = std::string(KV_BINARY_DIR) + "/tools/shell_demo";
const std::string kBoxTop = "\u2554" + [] {
  std::string s;
  for (int i = 0; i < 42; ++i) s += "\u2550";
  return s;
}() + "\u2557";

std::string DemoCommand(const std::string& shell) {
  return "LANG=C.UTF-8 SHELL=" + shell + " " + kDemo;
}

class SystemShellTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(kDemo.c_str(), X_OK), 0) << "build the shell_demo tool first";
    if (access(GetParam(), X_OK) != 0) GTEST_SKIP() << GetParam() << " not installed";
  }
};

TEST_P(SystemShellTest, ShellItemHandsTheTerminalOverAndBack) {
  TmuxSession tmux(DemoCommand(GetParam()), "/tmp");
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("keys: s shell"));
  tmux.Type("s");
  ASSERT_TRUE(tmux.WaitFor("Type 'Exit' to Return to VARDELO"));
  std::string screen = tmux.Capture();
  // The banner in the terminal's own characters, one blank eaten by ECHO.
  EXPECT_NE(screen.find(std::string(14, ' ') + kBoxTop + "\n"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("DEMO SCREEN"), std::string::npos) << "program screen still shown";

  // The shell gets a normal terminal: what is typed is echoed, lines are read.
  tmux.Type("echo inside-$((40+2))");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("inside-42"));
  EXPECT_NE(tmux.Capture().find("echo inside-$((40+2))"), std::string::npos);

  tmux.Type("exit");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("shell ended: exit status 0"));
  screen = tmux.Capture();
  EXPECT_EQ(screen.find("Type 'Exit'"), std::string::npos) << "banner left on the program screen";

  // Keys reach the program again (it is back in the foreground).
  tmux.Type("x");
  EXPECT_TRUE(tmux.WaitFor("key: x"));
  tmux.Type("q");
  int status = -1;
  ASSERT_TRUE(tmux.WaitForExit(&status));
  EXPECT_EQ(status, 0);
}

// "Exit" as the banner spells it (any case) leaves sh and bash too, and the
// user's own start-up file (~/.bashrc, $ENV) has still been run.
TEST_P(SystemShellTest, ExitAsTheBannerSaysLeavesAndTheUsersStartupFileRan) {
  const std::string home = MakeTempDir();
  ASSERT_FALSE(home.empty());
  std::ofstream(home + "/.bashrc") << "KV_MARK=from-the-users-own\n";
  std::ofstream(home + "/shrc") << "KV_MARK=from-the-users-own\n";
  TmuxSession tmux("HOME=" + home + " ENV=" + home + "/shrc " + DemoCommand(GetParam()), home);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("keys: s shell"));
  for (const char* word : {"Exit", "EXIT"}) {
    SCOPED_TRACE(word);
    tmux.Type("s");
    ASSERT_TRUE(tmux.WaitFor("Type 'Exit' to Return to VARDELO"));
    tmux.Type("echo rc-$KV_MARK");
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(tmux.WaitFor("rc-from-the-users-own")) << tmux.Capture();
    tmux.Type(word);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("shell ended: exit status 0")) << tmux.Capture();
    tmux.Type("x");  // a status line of its own for the next round
    ASSERT_TRUE(tmux.WaitFor("key: x"));
  }
  tmux.Type("q");
  int status = -1;
  ASSERT_TRUE(tmux.WaitForExit(&status));
  EXPECT_EQ(status, 0);
  RunCommand("rm -rf '" + home + "'");
}

// Ctrl+C stops the command, as in a console, and the program carries on.
TEST_P(SystemShellTest, InterruptEndsTheCommandNotTheProgram) {
  TmuxSession tmux(DemoCommand(GetParam()), "/tmp");
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("keys: s shell"));
  tmux.Type("c");
  ASSERT_TRUE(tmux.WaitFor("running"));
  tmux.SendKeys({"C-c"});
  ASSERT_TRUE(tmux.WaitFor("command ended: ended by signal 2"));
  tmux.Type("x");
  EXPECT_TRUE(tmux.WaitFor("key: x"));
  tmux.Type("q");
  int status = -1;
  ASSERT_TRUE(tmux.WaitForExit(&status));
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Shells, SystemShellTest, ::testing::Values("/bin/sh", "/bin/bash"),
                         [](const auto& info) {
                           return std::string(info.param).substr(5);  // "sh", "bash"
                         });

// A shell that leaves the terminal to a process group of its own when it
// exits would leave the program in the background, stopped at its next read.
TEST(SystemShellForegroundTest, TerminalIsTakenBackFromAShellThatKeptIt) {
  ASSERT_EQ(access(kDemo.c_str(), X_OK), 0) << "build the shell_demo tool first";
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 not installed";
  std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  std::string shell = dir + "/grabbing-shell";
  std::ofstream(shell) << "#!/usr/bin/python3\n"
                          "import os, signal\n"
                          "signal.signal(signal.SIGTTOU, signal.SIG_IGN)\n"
                          "os.setpgid(0, 0)\n"
                          "os.tcsetpgrp(0, os.getpgrp())\n"
                          "print('grabbed', flush=True)\n";
  RunCommand("chmod +x '" + shell + "'");

  TmuxSession tmux(DemoCommand(shell), dir);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("keys: s shell"));
  tmux.Type("s");
  ASSERT_TRUE(tmux.WaitFor("shell ended: exit status 0"));
  tmux.Type("k");
  EXPECT_TRUE(tmux.WaitFor("key: k"));
  tmux.Type("q");
  int status = -1;
  EXPECT_TRUE(tmux.WaitForExit(&status));
  EXPECT_EQ(status, 0);
  RunCommand("rm -rf '" + dir + "'");
}

}  // namespace
}  // namespace e2e
