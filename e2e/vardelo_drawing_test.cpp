// What VARDELO draws in a real terminal (tmux, 80 x 25) when the input or the terminal is
// unusual: a character wider than its cell, and Ctrl+L after something scribbled on the screen.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

using VardeloDrawingTest = VardeloFixture;

// An emoji in a box shows as one mark in its one cell: the box's frame and the characters after
// it stay where they are, and deleting it leaves no stale half behind.
TEST_F(VardeloDrawingTest, AWideCharacterKeepsToItsCell) {
  Keys({"Enter"});  // Create New Data File
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Keys({"Enter"});  // Problem Description
  REACH("Probinfo", "PROBLEM DESCRIPTION/INFORMATION");
  tmux->Type("AB");
  ASSERT_TRUE(WaitFor("AB")) << tmux->Capture();
  const std::string plain = RowOf("AB");
  tmux->Type(
      "\xF0\x9F\x98\x80"
      "CD");
  ASSERT_TRUE(WaitFor("AB?CD")) << tmux->Capture();
  const std::string typed = RowOf("AB?CD");
  // The row is as wide as before, its frame in place: only the typed cells changed.
  EXPECT_EQ(typed.size(), plain.size()) << typed;
  EXPECT_EQ(typed.substr(typed.find("AB?CD") + 5), plain.substr(plain.find("AB") + 5)) << typed;
  Keys({"BSpace", "BSpace", "BSpace"});
  ASSERT_TRUE(Gone("AB?")) << tmux->Capture();
  EXPECT_EQ(RowOf("AB"), plain) << tmux->Capture();
}

// Ctrl+L draws the whole screen again, as after a resize.
TEST_F(VardeloDrawingTest, CtrlLRepaintsTheScreen) {
  Keys({"Enter"});
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  const std::string menu = tmux->Capture();
  // Another program writes onto the terminal.
  std::ofstream(tmux->Display("#{pane_tty}")) << "\x1b[5;10HSCRIBBLED OVER" << std::flush;
  ASSERT_TRUE(WaitFor("SCRIBBLED OVER")) << tmux->Capture();
  Keys({"C-l"});
  ASSERT_TRUE(Gone("SCRIBBLED OVER")) << tmux->Capture();
  EXPECT_EQ(tmux->Capture(), menu);
  Quit();
}

}  // namespace
}  // namespace e2e
