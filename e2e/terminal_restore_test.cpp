// Both programs and their terminal: Ctrl+Z gives the shell its normal screen
// (cursor shown, settings as they were) and `fg` brings the program's screen
// back drawn again; a terminal that cannot take escape codes is refused with
// one line and gets none.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kVardelo = std::string(KV_BINARY_DIR) + "/vardelo";
const std::string kSketran = std::string(KV_BINARY_DIR) + "/sketran";

std::string WorkFolder() {
  const std::string dir = MakeTempDir();
  for (const char* name : {"DEMO.skc", "DEMO.skd", "DEMO.kvp", "HELV.FON"})
    fs::copy_file(std::string(KV_SOURCE_DIR) + "/examples/" + name, dir + "/" + name);
  return dir;
}

// Polls until the shell's prompt is the last line: the shell reads keys again.
bool WaitForPrompt(TmuxSession& tmux) {
  for (int i = 0; i < 100; ++i) {
    std::string screen = tmux.Capture();
    while (!screen.empty() && (screen.back() == '\n' || screen.back() == ' ')) screen.pop_back();
    if (screen.size() >= 6 && screen.compare(screen.size() - 6, 6, "shell>") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(TerminalRestoreTest, CtrlZGivesTheShellItsScreenAndFgDrawsTheProgramAgain) {
  struct Case {
    std::string command, shows;
  };
  const Case cases[] = {
      {kVardelo, "INTERACTIVE DATA PROGRAM"},
      {kSketran + " DEMO /D", "Press Return to Continue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string dir = WorkFolder();
    // An interactive shell, for its job control.
    TmuxSession tmux(
        "env PS1='shell> ' LANG=C.UTF-8 TERM=xterm-256color bash --norc --noprofile -i", dir);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(WaitForPrompt(tmux)) << tmux.Capture();
    tmux.Type("stty -g > before");
    tmux.SendKeys({"Enter"});
    tmux.Type(c.command);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor(c.shows)) << tmux.Capture();
    EXPECT_EQ(tmux.Display("#{alternate_on}"), "1");

    tmux.SendKeys({"C-z"});
    ASSERT_TRUE(tmux.WaitFor("Stopped"))
        << tmux.Capture()
        << RunCommand("ps -o pid,stat,wchan:20,cmd -t " + tmux.Display("#{pane_tty}"));
    EXPECT_EQ(tmux.Display("#{alternate_on}"), "0") << "back on the normal screen";
    EXPECT_EQ(tmux.Display("#{cursor_flag}"), "1") << "the cursor is shown";
    EXPECT_EQ(tmux.Capture().find(c.shows), std::string::npos);
    ASSERT_TRUE(WaitForPrompt(tmux)) << tmux.Capture();
    tmux.Type("stty -g > stopped && echo saved-$?");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("saved-0")) << tmux.Capture();
    EXPECT_EQ(ReadFile(dir + "/stopped"), ReadFile(dir + "/before")) << "terminal settings";

    tmux.Type("fg");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor(c.shows)) << "drawn again\n" << tmux.Capture();
    EXPECT_EQ(tmux.Display("#{alternate_on}"), "1");
    // Still taking keys: VARDELO's start screen ends on one Esc (a second
    // would reach the shell), SKETRAN's frames go on with Return until it ends.
    if (c.command == kVardelo) tmux.SendKeys({"Escape"});
    for (int i = 0; i < 50 && tmux.Display("#{pane_current_command}") != "bash"; ++i) {
      if (c.command != kVardelo && tmux.Display("#{alternate_on}") == "1")
        tmux.SendKeys({"Enter"});
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(WaitForPrompt(tmux)) << tmux.Capture();
    tmux.Type("stty -g > after && echo job-done-$?");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("job-done-0")) << tmux.Capture();
    EXPECT_EQ(ReadFile(dir + "/after"), ReadFile(dir + "/before"));
    fs::remove_all(dir);
  }
}

TEST(TerminalRestoreTest, TerminalsWithoutCursorAddressingAreRefusedInOneLine) {
  struct Case {
    std::string command, message;
  };
  const Case cases[] = {
      {"TERM=dumb " + kVardelo,
       "vardelo: the terminal (TERM=dumb) cannot move the cursor; a full-screen terminal is "
       "needed\r\n"},
      {"TERM=dumb " + kSketran + " DEMO /D",
       "sketran: the terminal (TERM=dumb) cannot show pictures; --png DIR writes the frames "
       "without a terminal\r\n"
       "Error: can not set graphics mode\r\n"},
      {"env -u TERM " + kSketran + " DEMO /D",
       "sketran: the terminal (TERM=) cannot show pictures; --png DIR writes the frames "
       "without a terminal\r\n"
       "Error: can not set graphics mode\r\n"},
  };
  const std::string dir = WorkFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // script(1) gives the program a terminal and keeps every byte it wrote.
    int status = -1;
    RunCommand("cd '" + dir + "' && script -q -e -c '" + c.command +
                   " 2>&1' typescript < /dev/null > /dev/null 2>&1",
               &status);
    EXPECT_EQ(status, 1);  // vardelo refuses; sketran cannot set a graphics mode
    std::string out = ReadFile(dir + "/typescript");
    // script's own header and footer lines, if any, are not the program's.
    if (out.rfind("Script started", 0) == 0) out.erase(0, out.find('\n') + 1);
    if (size_t footer = out.find("\nScript done"); footer != std::string::npos) out.erase(footer);
    EXPECT_EQ(out, c.message);
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "no escape codes";
  }
  // Nor to a pipe.
  int status = -1;
  const std::string piped = RunCommand(
      "cd '" + dir + "' && TERM=xterm-256color " + kSketran + " DEMO /D < /dev/null 2>&1", &status);
  EXPECT_EQ(piped.find('\x1b'), std::string::npos) << piped;
  EXPECT_NE(piped.find("Error: can not set graphics mode"), std::string::npos) << piped;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
