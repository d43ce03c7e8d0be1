// VARDELO in a real terminal (tmux, 80 x 25) clicked with the mouse: the
// reports a terminal in mouse mode sends (X10) pushed into the pane's
// terminal, at cells found on the screen as it shows. A click selects an
// option, presses a button, picks an entry of the file dialog's lists (and a
// Continue clicked after it acts on it), puts the focus into a cell of the
// property table, and does nothing where no control is.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

class VardeloMouseTest : public VardeloFixture {
 protected:
  std::vector<std::string> WorkFiles() const override { return {"TESTCELA.KVI"}; }

  void SetUp() override {
    VardeloFixture::SetUp();
    if (HasFatalFailure()) return;
    // The program asked the terminal for mouse reports.
    ASSERT_EQ(tmux->Display("#{mouse_standard_flag}"), "1");
  }

  // The cell (row, column) where `text` first shows on row `fromRow` or
  // below, counted in characters as the terminal shows them; (-1, -1) when
  // it does not show.
  std::pair<int, int> CellOf(const std::string& text, int fromRow = 0) {
    const std::string screen = tmux->Capture();
    size_t start = 0;
    for (int r = 0; r < fromRow && start != std::string::npos; ++r) {
      start = screen.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    const size_t at = start == std::string::npos ? start : screen.find(text, start);
    if (at == std::string::npos) return {-1, -1};
    int row = 0, column = 0;
    for (size_t i = 0; i < at; ++i) {
      const unsigned char c = static_cast<unsigned char>(screen[i]);
      if (c == '\n') {
        ++row;
        column = 0;
      } else if ((c & 0xC0) != 0x80) {
        ++column;  // not a continuation byte of UTF-8
      }
    }
    return {row, column};
  }

  // Clicks the first cell of `text` on the screen; fails the test when the
  // text is not there or the click cannot be delivered.
  void ClickOn(const std::string& text, int offset = 0) {
    const auto [row, column] = CellOf(text);
    ASSERT_GE(row, 0) << "no \"" << text << "\" on the screen\n" << tmux->Capture();
    ClickAt(row, column + offset);
  }
  void ClickAt(int row, int column) {
    if (!tmux->Click(row, column)) GTEST_SKIP() << "this system refuses TIOCSTI (it takes root)";
  }
};

TEST_F(VardeloMouseTest, AnOptionIsSelectedAndTheContinueButtonActsOnIt) {
  ASSERT_NO_FATAL_FAILURE(ClickOn("Edit Existing Data File"));
  REACH("the option selected", "(•) Edit Existing Data File", "( ) Create New Data File");
  EXPECT_EQ(RowOf(" OPEN "), "") << "an option only selects";
  ASSERT_NO_FATAL_FAILURE(ClickOn("Continue"));
  REACH("the open dialog", " OPEN ", "File Name:");
}

TEST_F(VardeloMouseTest, AFileOfTheListIsPickedAndContinueOpensIt) {
  Down(1);
  Keys({"Enter"});  // Edit Existing Data File
  REACH("the open dialog", " OPEN ", "File Name:│*.KVI");
  // The name box shows the pattern, so the only "TESTCELA.KVI" is the list's.
  ASSERT_NO_FATAL_FAILURE(ClickOn("TESTCELA.KVI"));
  REACH("the name box filled", "File Name:│TESTCELA.KVI");
  EXPECT_NE(RowOf(" OPEN "), "") << "the first click only picks the file";
  ASSERT_NO_FATAL_FAILURE(ClickOn("Continue"));
  REACH("the opened file's main menu", "MAIN VARDELO MENU: TESTCELA.KVI");
}

TEST_F(VardeloMouseTest, AFolderOfTheListIsPickedAndContinueEntersIt) {
  const std::string parent = work.substr(0, work.rfind('/'));
  const std::string name = work.substr(work.rfind('/') + 1);
  Down(1);
  Keys({"Enter"});
  REACH("the open dialog", " OPEN ", "TESTCELA.KVI");
  // The folder list (below its heading, away from the path above it) shows
  // the path one level a line, the work folder last; its parent is the line
  // above.
  const int heading = CellOf("Directories:").first;
  ASSERT_GT(heading, 0) << tmux->Capture();
  const auto [row, column] = CellOf(name.substr(0, 8), heading + 1);
  ASSERT_GT(row, 0) << tmux->Capture();
  ASSERT_NO_FATAL_FAILURE(ClickAt(row - 1, column));
  EXPECT_NE(RowOf("TESTCELA.KVI"), "") << "a click on a folder only picks it\n" << tmux->Capture();
  ASSERT_NO_FATAL_FAILURE(ClickOn("Continue"));
  // The parent is the current folder: its path shows and its file list is
  // empty (the work folder is now one of its subfolders).
  REACH("the parent folder current", parent.substr(0, 30));
  EXPECT_TRUE(Gone("TESTCELA.KVI")) << tmux->Capture();
}

TEST_F(VardeloMouseTest, ACellOfThePropertyTableTakesTheFocusAndAClickElsewhereLeavesIt) {
  OpenExisting("TESTCELA.KVI");
  REACH("the main menu", "MAIN VARDELO MENU: TESTCELA.KVI");
  ASSERT_NO_FATAL_FAILURE(ToFirstMaterialCurve());
  // Point 3's void ratio, an empty cell under point 2's "0.90".
  const auto [row, column] = CellOf("0.90");
  ASSERT_GT(row, 0) << tmux->Capture();
  ASSERT_NO_FATAL_FAILURE(ClickAt(row + 1, column));
  tmux->Type("0.8");
  REACH("the value in point 3's row", "  3 0.8");
  // A click on the blank line below the caption: no control there, the
  // focus stays where it was and the next key goes into the same cell.
  ASSERT_NO_FATAL_FAILURE(ClickAt(1, 40));
  tmux->Type("5");
  REACH("the cell edited on", "  3 0.85");
  EXPECT_NE(RowOf("PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1"), "");
}

}  // namespace
}  // namespace e2e
