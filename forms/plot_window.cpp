/*
 * Shows up to two plots and a scrolling list of notes as a full-screen overlay. The notes are
 * wrapped once, at construction; after that top_, the first visible note line, is the one thing a
 * key changes. Draw paints the whole screen afresh from the content and top_, and HandleKey
 * returns false to ask for closing.
 */
#include "forms/plot_window.h"

#include <algorithm>

#include "forms/text_window.h"
#include "forms/theme.h"

namespace forms {

namespace {

constexpr Rect kFrame{0, 0, kScreenRows, kScreenColumns};
constexpr int kPanelRows = 16;  // rows 1..16
constexpr int kPanelWidth = 38;
constexpr int kNotesRow = kPanelRows + 1;
// Rows 17 to 23, 7 in all; the last row belongs to the frame.
constexpr int kNoteRows = kScreenRows - 1 - kNotesRow;
constexpr int kNoteWidth = kScreenColumns - 4;
constexpr std::string_view kHint = " Esc or Enter: back to the table ";
constexpr std::string_view kMoreHint = " \u2191\u2193: more notes ";

// Counts characters rather than bytes, so the arrows in a hint take one column each.
int Columns(std::string_view s) { return static_cast<int>(DecodeUtf8(s).size()); }

}  // namespace

PlotWindow::PlotWindow(PlotWindowContent content) : content_(std::move(content)) {
  for (const std::string& note : content_.notes) {
    // Continued lines are indented under the first, so each note stands apart.
    std::vector<std::string> lines = WrapText(note, kNoteWidth - 2);
    for (size_t i = 0; i < lines.size(); ++i) noteLines_.push_back((i ? "  " : "") + lines[i]);
  }
}

Rect PlotWindow::PanelArea(int panel) {
  return {1, panel == 0 ? 1 : kScreenColumns - 1 - kPanelWidth, kPanelRows, kPanelWidth};
}

// With 12 lines and 7 rows this is 5; it is 0 when all the lines fit.
int PlotWindow::LastTop() const {
  return std::max(0, static_cast<int>(noteLines_.size()) - kNoteRows);
}

void PlotWindow::Draw(ScreenBuffer& screen) const {
  const auto text = theme::kText;
  screen.Fill(kFrame, U' ', text.fg, text.bg);
  screen.Box(kFrame, theme::kActiveFrame, text.bg);
  const std::string title = " " + content_.title + " ";
  // Capped at 78 columns, so a long title starts at column 1 and leaves both corners of the frame
  // intact.
  const int titleWidth = std::min(Columns(title), kFrame.width - 2);
  screen.PutText(0, (kFrame.width - titleWidth) / 2, title, theme::kActiveTitle.fg,
                 theme::kActiveTitle.bg, titleWidth);
  PlotColours colours;
  colours.fg = text.fg;
  colours.bg = text.bg;
  colours.curve = Colour::kLightCyan;
  colours.marker = Colour::kYellow;
  colours.highlight = Colour::kLightRed;
  // PanelArea puts any panel but the first on the right, so a third would be drawn over the
  // second.
  const size_t panels = std::min<size_t>(content_.panels.size(), 2);
  for (size_t i = 0; i < panels; ++i) {
    const CurvePanel& p = content_.panels[i];
    DrawCurvePlot(screen, PanelArea(static_cast<int>(i)), p.design, p.points, p.highlight, colours);
  }
  for (int r = 0; r < kNoteRows; ++r) {
    const int line = top_ + r;
    if (line >= static_cast<int>(noteLines_.size())) break;
    screen.PutText(kNotesRow + r, 2, noteLines_[line], text.fg, text.bg, kNoteWidth);
  }
  const int bottom = kFrame.height - 1;
  screen.PutText(bottom, kFrame.width - 2 - Columns(kHint), kHint, theme::kActiveFrame, text.bg);
  if (LastTop() > 0) screen.PutText(bottom, 2, kMoreHint, theme::kActiveFrame, text.bg);
}

bool PlotWindow::HandleKey(const Key& key) {
  if (key.code == kKeyEsc || key.code == kKeyEnter) return false;
  top_ = ScrolledTop(key, top_, kNoteRows, LastTop());
  return true;
}

// The window is a local lent to the application by reference, so it must not be used once
// ShowOverlay has returned.
void ShowPlotWindow(Application& app, PlotWindowContent content) {
  PlotWindow window(std::move(content));
  app.ShowOverlay(window);
}

}  // namespace forms
