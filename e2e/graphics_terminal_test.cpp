// The graphics library's terminal device in a real terminal (tmux at 80 x 25,
// which offers no pixel protocol): the frame must be readable in character
// cells, and the normal screen and terminal settings must come back however
// the program ends. Needs the graphics_demo tool of the same build.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace {

const std::string kDemo = std::string(KV_BINARY_DIR) + "/tools/graphics_demo";
const std::string kFonts = std::string(KV_SOURCE_DIR) + "/examples";

std::string DemoCommand() {
  return "echo BEFORE; " + kDemo + " " + kFonts + "; echo AFTER $?; sleep 60";
}

std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int RowOf(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

int Count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++n;
  }
  return n;
}

// The pid of the demo: the child of the pane's shell.
int DemoPid(e2e::TmuxSession& tmux) {
  const std::string out = e2e::RunCommand("pgrep -P " + std::to_string(tmux.PanePid()));
  return std::atoi(out.c_str());
}

// NO_COLOR: the same frame with its texts where they were, in the terminal's own two colours.
TEST(GraphicsTerminalTest, NoColourDrawsTheFrameWithoutColours) {
  e2e::TmuxSession coloured(DemoCommand(), kFonts);
  e2e::TmuxSession plain("export NO_COLOR=1; " + DemoCommand(), kFonts);
  ASSERT_TRUE(coloured.Started() && plain.Started());
  ASSERT_TRUE(coloured.WaitFor("Press Return to Continue")) << coloured.Capture();
  ASSERT_TRUE(plain.WaitFor("Press Return to Continue")) << plain.Capture();
  const std::string colours = plain.CaptureWithColours();
  EXPECT_FALSE(e2e::HasColour(colours)) << colours;
  EXPECT_TRUE(e2e::HasColour(coloured.CaptureWithColours())) << "the coloured run has colours";
  const std::vector<std::string> lines = Lines(plain.Capture());
  const std::vector<std::string> colouredLines = Lines(coloured.Capture());
  for (const char* text : {"DREDGED  FILL", "HEIGHT", "VOID RATIO", "T=   120.00", "  25.00"}) {
    EXPECT_GE(RowOf(lines, text), 0) << text;
    EXPECT_EQ(RowOf(lines, text), RowOf(colouredLines, text)) << text;
  }
  // The curve is drawn: block characters beside the texts.
  int blocks = 0;
  for (const std::string& line : lines)
    blocks += Count(line, "\u2588") + Count(line, "\u2580") + Count(line, "\u2584");
  EXPECT_GT(blocks, 20) << plain.Capture();
}

TEST(GraphicsTerminalTest, SymbolsFrameIsReadableAndReturnRestoresTheScreen) {
  e2e::TmuxSession tmux(DemoCommand(), kFonts);
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitFor("Press Return to Continue")) << tmux.Capture();
  const std::string screen = tmux.Capture();
  const std::string colours = tmux.CaptureWithColours();
  std::ofstream(std::string(KV_BINARY_DIR) + "/e2e/graphics_terminal_capture.txt") << screen;
  const std::vector<std::string> lines = Lines(screen);

  // Texts as characters, each where the frame puts it.
  for (const char* text : {"DREDGED  FILL", "HEIGHT", "OF SOLIDS", "VOID RATIO", "T=   120.00"}) {
    EXPECT_GE(RowOf(lines, text), 0) << text << "\n" << screen;
  }
  EXPECT_LT(RowOf(lines, "HEIGHT"), RowOf(lines, "OF SOLIDS"));  // two lines, not one on the other
  // The vertical labels top to bottom on rows of their own, the horizontal
  // ones on one row below the box.
  int previous = -1;
  for (const char* label : {"  25.00", "  22.50", "  20.00", "  17.50", "  15.00", "  12.50",
                            "  10.00", "   7.50", "   5.00", "   2.50", "   0.00"}) {
    const int row = RowOf(lines, label);
    EXPECT_GT(row, previous) << label << "\n" << screen;
    previous = row;
  }
  const int xLabels = RowOf(lines, "   0    1    2");
  EXPECT_GT(xLabels, previous) << screen;
  EXPECT_NE(lines[xLabels].find("10"), std::string::npos);

  // The lines stay visible: the box edge and the dashed grid as block
  // characters on every row of the box, and the curves in their colours
  // (blue 0,0,170 and cyan 0,170,170 as xterm colours 19 and 37, counted as
  // colour changes), the level line in red (124).
  int gridRows = 0;
  for (int r = RowOf(lines, "  25.00"); r >= 0 && r <= RowOf(lines, "   0.00"); ++r) {
    gridRows += Count(lines[r], "\u2590") + Count(lines[r], "\u2598") + Count(lines[r], "\u2596") +
                            Count(lines[r], "\u2580") >=
                        10
                    ? 1
                    : 0;
  }
  EXPECT_GE(gridRows, 12) << screen;
  EXPECT_GE(Count(colours, "38;5;19m") + Count(colours, "48;5;19m"), 25) << colours;
  EXPECT_GE(Count(colours, "38;5;37m") + Count(colours, "48;5;37m"), 10);
  EXPECT_GE(Count(colours, "5;124m"), 1);  // colours are set once per run of cells

  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("AFTER 0")) << tmux.Capture();
  const std::string after = tmux.Capture();
  EXPECT_NE(after.find("BEFORE"), std::string::npos) << after;  // the normal screen is back
  EXPECT_NE(after.find("demo done: 640 x 480"), std::string::npos);
  EXPECT_EQ(after.find("Press Return"), std::string::npos);
  // Echo is on again: typed text shows while the shell sleeps.
  tmux.Type("echo-is-back");
  EXPECT_TRUE(tmux.WaitFor("echo-is-back")) << tmux.Capture();
}

TEST(GraphicsTerminalTest, SignalsRestoreTheScreen) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGSEGV}) {
    SCOPED_TRACE(sig);
    e2e::TmuxSession tmux(DemoCommand(), kFonts);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitFor("Press Return to Continue")) << tmux.Capture();
    const int pid = DemoPid(tmux);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, sig), 0);
    ASSERT_TRUE(tmux.WaitFor("AFTER ")) << tmux.Capture();
    const std::string after = tmux.Capture();
    // Killed by the signal itself; a sanitizer build reports a SEGV its own
    // way, with status 1.
    if (sig != SIGSEGV) {
      EXPECT_NE(after.find("AFTER " + std::to_string(128 + sig)), std::string::npos) << after;
      EXPECT_NE(after.find("BEFORE"), std::string::npos) << after;  // the normal screen
    } else {
      EXPECT_EQ(after.find("AFTER 0"), std::string::npos) << after;
    }
    EXPECT_EQ(after.find("Press Return"), std::string::npos) << after;
    tmux.Type("echo-is-back");
    EXPECT_TRUE(tmux.WaitFor("echo-is-back")) << tmux.Capture();
  }
}

// Terminals that show pictures get the frame as one: the method follows
// what the environment says the terminal is. The output is recorded through
// script(1), which gives the program a terminal of its own, and Return is
// fed on standard input.
TEST(GraphicsTerminalTest, PixelProtocolsFollowTheTerminal) {
  struct Case {
    const char* env;
    const char* start;  // how the picture begins
  } cases[] = {
      {"TERM=xterm-kitty", "\x1b_Ga=T"},
      {"TERM=mlterm", "\x1bP0;1;0q"},  // sixels
      {"TERM=xterm-256color TERM_PROGRAM=iTerm.app", "\x1b]1337;File="},
      {"TERM=xterm-256color", "\xe2\x96"},  // block symbols
  };
  const std::string dir = e2e::MakeTempDir();
  ASSERT_FALSE(dir.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    const std::string typescript = dir + "/typescript";
    int status = -1;
    e2e::RunCommand("(sleep 1; echo) | env -u TERM_PROGRAM -u KITTY_WINDOW_ID -u TMUX " +
                        std::string(c.env) + " script -q -e -c '" + kDemo + " " + kFonts + "' " +
                        typescript + " >/dev/null 2>&1",
                    &status);
    EXPECT_EQ(status, 0);
    const std::string out = e2e::ReadFile(typescript);
    const size_t enter = out.find("\x1b[?1049h");
    const size_t picture = out.find(c.start);
    const size_t leave = out.find("\x1b[?1049l");
    ASSERT_NE(enter, std::string::npos);
    ASSERT_NE(picture, std::string::npos) << out.substr(0, 400);
    ASSERT_NE(leave, std::string::npos);
    EXPECT_LT(enter, picture);
    EXPECT_LT(picture, leave);
    EXPECT_NE(out.find("demo done", leave), std::string::npos);
  }
  e2e::RunCommand("rm -rf '" + dir + "'");
}

}  // namespace
