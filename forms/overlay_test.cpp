// The help key, the text window and the plot window over a window on the
// virtual driver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/control_kinds.h"
#include "forms/plot_window.h"
#include "forms/text_window.h"
#include "forms/virtual_driver.h"

namespace forms {
namespace {

struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

// In the long-word case the remainder "ij" still shares its line with "x", as "ij x" is just 4
// columns. Empty text must give one empty line, not an empty list.
TEST(WrapTextTest, FillsWordsIntoLinesKeepsParagraphsAndCutsLongWords) {
  const std::vector<WrapCase> cases = {
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 13, {"one two three"}},
      {"first\n\nsecond", 20, {"first", "", "second"}},
      {"abcdefghij x", 4, {"abcd", "efgh", "ij x"}},
      {"  spaced   out  ", 20, {"spaced out"}},
      {"\u00e9t\u00e9 \u00e9t\u00e9", 3, {"\u00e9t\u00e9", "\u00e9t\u00e9"}},  // columns, not bytes
      {"", 10, {""}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text;
}

// Keeps a copy of each screen presented.
class FramesDriver : public VirtualDriver {
 public:
  // Frames are stored by value, so later drawing into the caller's buffer does not change what was
  // recorded.
  void Present(const ScreenBuffer& screen) override {
    VirtualDriver::Present(screen);
    frames.push_back(screen);
  }
  std::vector<ScreenBuffer> frames;
};

// The driver is declared before the application, which is constructed on it. The help provider
// captures `this`, so a fixture must stay where it was built.
struct Fixture {
  FramesDriver driver;
  Application app{driver};
  std::vector<std::string> helpAsked;

  explicit Fixture(bool withHelp) {
    app.Register("Form", [](Application&) {
      return std::make_unique<Window>(
          WindowDesign{"Form",
                       "FORM",
                       2,
                       2,
                       12,
                       40,
                       {TextBox("Text1", 1, 2, 3, 20),
                        Button("Command1", 6, 2, 3, 12, "&Quit").Default().Cancel()}});
    });
    if (withHelp) {
      app.SetHelpProvider([this](Application& a, Window& w, Control* c) {
        // The control may be null, which is recorded as "-".
        helpAsked.push_back(w.Name() + " " + (c ? c->Name() : "-"));
        ShowTextWindow(a, "About " + (c ? c->Name() : std::string("-")), "line one\n\nline two");
      });
    }
  }
};

// Runs once for each key that closes the help. The keys are queued before Run, so the script
// covers the form, the help over it and the form again.
TEST(HelpKeyTest, ShowsTheHelpOfTheWorkingControlAndGivesTheScreenBackUntouched) {
  for (int closeKey : {kKeyEsc, kKeyEnter}) {
    Fixture f(true);
    // Back in the box by Tab: its whole text selected.
    f.driver.Type("abcd").Press(kKeyTab).Press(kKeyTab);
    // The "x" and Down are meant for the help window. Had they reached the box, "x" would have
    // replaced the selected "abcd", which the checks on text and selection would show.
    f.driver.Press(kHelpKey).Type("x").Press(kKeyDown).Press(closeKey);
    f.app.Run("Form");
    ASSERT_EQ(f.helpAsked, std::vector<std::string>{"Form Text1"});
    // The frame before the help, the help itself, and the screen afterwards.
    const auto& frames = f.driver.frames;
    // Finds the first frame with the help's title; the frame before it is therefore the last one
    // without that title.
    auto help = std::find_if(frames.begin(), frames.end(), [](const ScreenBuffer& s) {
      return s.Text().find(" About Text1 ") != std::string::npos;
    });
    // Must be an ASSERT: going on would dereference the end iterator.
    ASSERT_NE(help, frames.end());
    EXPECT_NE(help->Text().find("line two"), std::string::npos);
    EXPECT_FALSE(help->CursorVisible());
    const ScreenBuffer& before = *(help - 1);
    const ScreenBuffer& after = frames.back();
    // Text() compares characters without their colours or the cursor, so the cursor is checked
    // apart.
    EXPECT_EQ(after.Text(), before.Text());
    EXPECT_TRUE(after.CursorVisible());
    EXPECT_EQ(after.CursorCol(), before.CursorCol());
    // No key reached the box while the help was up, and the selection is as left.
    Window& w = *f.app.Active();
    EXPECT_EQ(w("Text1").Text(), "abcd");
    EXPECT_EQ(w.Get<TextBoxControl>("Text1").SelStart(), 0);
    EXPECT_EQ(w.Get<TextBoxControl>("Text1").SelLength(), 4);
    EXPECT_EQ(w.Focused(), &w("Text1"));
  }
}

// Enter presses the Ask button, Tab moves from Yes to No, the help key opens the help, Esc closes
// it and the last Enter answers the box. Had Esc reached the box, the final Enter would not have
// been the key that answered it.
TEST(HelpKeyTest, WorksInAModalBoxAndTheBoxStillAnswers) {
  Fixture f(true);
  // Starts as a value a Yes/No box does not offer, so a box that was not answered cannot pass for
  // No.
  MsgResult answer = MsgResult::kOk;
  f.app.Register("Asks", [&](Application& a) {
    auto w = std::make_unique<Window>(
        WindowDesign{"Asks", "ASKS", 2, 2, 12, 40, {Button("Command1", 6, 2, 3, 12, "&Ask")}});
    w->OnClick("Command1", [&a, &answer](Control&) {
      answer = a.MessageBox("Sure?", MsgButtons::kYesNo, "Q");
      return Next::Stay();
    });
    return w;
  });
  f.driver.Press(kKeyEnter).Press(kKeyTab).Press(kHelpKey).Press(kKeyEsc).Press(kKeyEnter);
  f.app.Run("Asks");
  EXPECT_EQ(f.helpAsked, std::vector<std::string>{"MessageBox No"});
  EXPECT_EQ(answer, MsgResult::kNo);  // Tab went to No; Esc closed the help, not the box
}

// Typing "c" after the help key must continue the text: "abc" shows that the key neither inserted
// anything nor moved the input elsewhere.
TEST(HelpKeyTest, WithoutAProviderTheKeyIsDropped) {
  Fixture f(false);
  f.driver.Type("ab").Press(kHelpKey).Type("c");
  f.app.Run("Form");
  EXPECT_EQ((*f.app.Active())("Text1").Text(), "abc");
}

TEST(TextWindowTest, ScrollsWithinItsLines) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
  TextWindow w("Long", text);
  ScreenBuffer screen;
  w.Draw(screen);
  // The frame is 25 - 2 = 23 rows high, and 4 of them are not text, so 19 lines show at a time.
  const int shown = w.Frame().height - 4;
  EXPECT_EQ(w.Frame().height, kScreenRows - 2);
  EXPECT_NE(screen.Text().find("line 1 "), std::string::npos);
  EXPECT_NE(screen.Text().find("more"), std::string::npos);
  // True means the window stays open, even though there is nothing above to scroll to.
  EXPECT_TRUE(w.HandleKey(NamedKey(kKeyUp)));
  EXPECT_EQ(w.Top(), 0);
  w.HandleKey(NamedKey(kKeyPageDown));
  EXPECT_EQ(w.Top(), shown);
  w.HandleKey(NamedKey(kKeyEnd));
  // Taken from the wrapped lines rather than from 40, since the text ends in a line break that may
  // add an empty line.
  const int last = static_cast<int>(w.Lines().size()) - shown;
  EXPECT_EQ(w.Top(), last);
  w.HandleKey(NamedKey(kKeyDown));
  EXPECT_EQ(w.Top(), last);
  // A fresh buffer, so nothing left from the first drawing can satisfy or spoil the checks.
  ScreenBuffer end;
  w.Draw(end);
  EXPECT_NE(end.Text().find("line 40"), std::string::npos);
  EXPECT_EQ(end.Text().find("line 1 "), std::string::npos);
  w.HandleKey(NamedKey(kKeyHome));
  EXPECT_EQ(w.Top(), 0);
  EXPECT_FALSE(w.HandleKey(NamedKey(kKeyEsc)));
}

// Covers layout, point marks and scrolling in one drawing. The left panel highlights its point at
// index 1, the right panel none.
TEST(PlotWindowTest, DrawsBothPanelsAndTheNotesBeneath) {
  PlotWindowContent content;
  content.title = "CURVE";
  PlotDesign left{"LEFT", "stress", {0.1, 100, AxisScale::kLog10}, {0, 10}};
  PlotDesign right{"RIGHT", "permeability", {1e-6, 1e-2, AxisScale::kLog10}, {0, 10}};
  content.panels = {{left, {{1, 8}, {10, 5}, {100, 2}}, 1}, {right, {{1e-3, 8}, {1e-5, 2}}, -1}};
  for (int i = 1; i <= 12; ++i) content.notes.push_back("note " + std::to_string(i));
  PlotWindow w(content);
  ScreenBuffer screen;
  w.Draw(screen);
  const Rect l = PlotWindow::PanelArea(0), r = PlotWindow::PanelArea(1);
  // With 38 columns each, the left panel ends before column 39 and the right one starts at 41.
  EXPECT_LE(l.col + l.width, r.col);
  EXPECT_NE(screen.TextAt(l.row, l.col, l.width).find("LEFT"), std::string::npos);
  EXPECT_NE(screen.TextAt(r.row, r.col, r.width).find("RIGHT"), std::string::npos);
  EXPECT_NE(screen.RowText(0).find(" CURVE "), std::string::npos);
  // The highlighted point of the left panel, the others marked.
  int highlighted = 0, marked = 0;
  // Both panels cover the same rows, so scanning the left one's rows over the full width counts
  // the marks of both.
  for (int row = l.row; row < l.row + l.height; ++row) {
    for (int col = 0; col < kScreenColumns; ++col) {
      highlighted += screen.At(row, col).ch == U'\u25CF';
      marked += screen.At(row, col).ch == U'\u2022';
    }
  }
  EXPECT_EQ(highlighted, 1);
  // Two plain points on the left and two on the right; the highlighted one has its own character
  // and is not counted here.
  EXPECT_EQ(marked, 4);
  EXPECT_NE(screen.Text().find("note 1 "), std::string::npos);
  EXPECT_EQ(screen.Text().find("note 12"), std::string::npos);
  // Twelve notes in 7 rows leave 5 steps to scroll, so ten presses also test that the view stops
  // at the end, where note 12 shows.
  for (int i = 0; i < 10; ++i) w.HandleKey(NamedKey(kKeyDown));
  ScreenBuffer scrolled;
  w.Draw(scrolled);
  EXPECT_NE(scrolled.Text().find("note 12"), std::string::npos);
  EXPECT_FALSE(w.HandleKey(NamedKey(kKeyEnter)));
}

}  // namespace
}  // namespace forms
