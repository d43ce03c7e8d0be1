// Going back at a wait in a real terminal (tmux, 80 x 25): an earlier
// picture comes back cell for cell, Home goes to the first wait of the
// plot shown, and q or Esc end the run with the terminal given back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kSketran = std::string(KV_BINARY_DIR) + "/sketran";

// Two blocks in each profile file, so that every pass has two waits.
std::string RunFolder() {
  const std::string dir = MakeTempDir();
  fs::copy_file(std::string(KV_SOURCE_DIR) + "/examples/HELV.FON", dir + "/HELV.FON");
  std::ofstream(dir + "/RUN.skc") << "2\n1.0\n2.0\n3\n10\n0 5 50 2\n1 6 60 2\n2 0 70 2\n"
                                  << "3\n20\n0 4 40 1.5\n1 5 50 1.5\n2 0 60 1.5\n";
  std::ofstream(dir + "/RUN.skd") << "2\n10\n0 5 50 8\n1 0 20 9\n2\n20\n0 3 30 7\n1 0 10 6\n";
  std::ofstream(dir + "/RUN.kvp") << "0 3\n10 2.5\n20 2.2\n";
  return dir;
}

std::string Wrapped(const std::string& args) {
  return "echo BEFORE; stty -g > tty-before; " + kSketran + " " + args +
         "; s=$?; stty -g > tty-after; echo \"AFTER:$s\"; sleep 60";
}

// The screen once it holds `text` and has stopped changing.
std::string SettledWith(TmuxSession& tmux, const std::string& text) {
  if (!tmux.WaitFor(text)) return "(never showed " + text + ")\n" + tmux.Capture();
  std::string before = tmux.Capture();
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::string now = tmux.Capture();
    if (now == before) return now;
    before = now;
  }
  return before;
}

// Polls until the screen is `expected` again.
bool ShowsAgain(TmuxSession& tmux, const std::string& expected) {
  for (int i = 0; i < 150; ++i) {
    if (tmux.Capture() == expected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

TEST(SketranGoingBackTest, EarlierPicturesComeBackAndHomeStaysInThePlot) {
  const std::string dir = RunFolder();
  TmuxSession tmux(Wrapped("RUN"), dir);
  ASSERT_TRUE(tmux.Started());
  const std::string first = SettledWith(tmux, "Time:   10.");
  ASSERT_NE(first.find("Press Return to Continue"), std::string::npos) << first;
  tmux.SendKeys({"Enter"});
  const std::string second = SettledWith(tmux, "Time:   20.");
  ASSERT_NE(first, second);

  tmux.SendKeys({"Left"});
  EXPECT_TRUE(ShowsAgain(tmux, first)) << tmux.Capture();
  tmux.SendKeys({"Right"});
  EXPECT_TRUE(ShowsAgain(tmux, second)) << tmux.Capture();
  tmux.SendKeys({"PPage"});
  EXPECT_TRUE(ShowsAgain(tmux, first)) << tmux.Capture();
  // Return first comes forward again, then goes on.
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(ShowsAgain(tmux, second)) << tmux.Capture();

  // On through the foundation's other passes to the fill's first wait.
  for (int i = 0; i < 5; ++i) tmux.SendKeys({i % 2 ? "Space" : "NPage"});
  const std::string fill = SettledWith(tmux, "DREDGED");
  ASSERT_NE(fill.find("Time:   10."), std::string::npos) << fill;
  tmux.SendKeys({"Enter"});
  ASSERT_NE(SettledWith(tmux, "Time:   20."), fill);
  tmux.SendKeys({"Home"});
  EXPECT_TRUE(ShowsAgain(tmux, fill)) << tmux.Capture();
  // Going back passes into the plot before; Backspace goes back too.
  tmux.SendKeys({"BSpace"});
  const std::string before = SettledWith(tmux, "COMPRESSIBLE");
  EXPECT_NE(before.find("Time:   20."), std::string::npos) << before;

  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitFor("AFTER:")) << tmux.Capture();
  const std::string last = tmux.Capture();
  EXPECT_NE(last.find("BEFORE"), std::string::npos) << last;
  EXPECT_NE(last.find("AFTER:0"), std::string::npos) << last;
  EXPECT_EQ(last.find("Error"), std::string::npos) << last;
  EXPECT_EQ(ReadFile(dir + "/tty-before"), ReadFile(dir + "/tty-after"));
  fs::remove_all(dir);
}

TEST(SketranGoingBackTest, EscapeEndsTheRunQuietly) {
  const std::string dir = RunFolder();
  TmuxSession tmux(Wrapped("RUN /E"), dir);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("Press Return to Continue")) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("AFTER:")) << tmux.Capture();
  const std::string last = tmux.Capture();
  EXPECT_NE(last.find("AFTER:0"), std::string::npos) << last;
  EXPECT_EQ(last.find("Error"), std::string::npos) << last;
  EXPECT_EQ(ReadFile(dir + "/tty-before"), ReadFile(dir + "/tty-after"));
  fs::remove_all(dir);
}

// Ctrl+Z at a wait and fg: the keys act one by one again, as before the stop (a shell with job
// control runs it, and fg brings it back as soon as it stops).
TEST(SketranGoingBackTest, KeysActAtOnceAfterCtrlZAndFg) {
  const std::string dir = RunFolder();
  TmuxSession tmux("bash -c 'set -m; echo BEFORE; stty -g > tty-before; " + kSketran +
                       " RUN; echo > stopped; fg; s=$?; stty -g > tty-after; echo AFTER:$s; "
                       "sleep 60'",
                   dir);
  ASSERT_TRUE(tmux.Started());
  const std::string first = SettledWith(tmux, "Time:   10.");
  tmux.SendKeys({"C-z"});
  for (int i = 0; i < 200 && !fs::exists(dir + "/stopped"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(fs::exists(dir + "/stopped")) << "it never stopped\n" << tmux.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // fg has brought it back
  ASSERT_NE(SettledWith(tmux, "Press Return to Continue").find("Time:   10."), std::string::npos);
  // Right goes on to the next wait at once, without a Return after it.
  tmux.SendKeys({"Right"});
  EXPECT_NE(SettledWith(tmux, "Time:   20."), first);
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitFor("AFTER:")) << tmux.Capture();
  const std::string last = tmux.Capture();
  EXPECT_NE(last.find("AFTER:0"), std::string::npos) << last;
  EXPECT_EQ(ReadFile(dir + "/tty-before"), ReadFile(dir + "/tty-after"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
