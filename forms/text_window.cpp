/*
 * Shows read-only text in a centred, framed window. The text is wrapped once, when the window is
 * built, and the frame takes its height from the resulting lines, so neither follows a later
 * change. After that only the index of the first line shown moves: keys change it through a
 * clamped scroll step, and drawing reads it to pick its slice of lines.
 */
#include "forms/text_window.h"

#include <algorithm>

#include "forms/theme.h"

namespace forms {

namespace {

constexpr int kTextWidth = 64;  // columns of text; the frame adds a margin each side
constexpr int kMaxHeight = kScreenRows - 2;
constexpr std::string_view kHint = " Esc or Enter: close ";
constexpr std::string_view kMoreHint = " \u2191\u2193 PgUp PgDn: more ";

// Counts characters, not bytes, each taken as one cell, so an accented title is still centred.
int Columns(std::string_view s) { return static_cast<int>(DecodeUtf8(s).size()); }

}  // namespace

// Breaks at spaces, and inside a word only when it is longer than a whole line: at width 5, "ab
// cdefghijk" gives "ab", "cdefg", "hijk". Runs of spaces shrink to one and indentation is lost.
// Every newline starts a new line, so empty text gives one empty line.
std::vector<std::string> WrapText(std::string_view text, int width) {
  // At width 0 the splitting loop below would erase nothing and never end.
  width = std::max(width, 1);
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::u32string paragraph =
        DecodeUtf8(text.substr(start, end == std::string_view::npos ? end : end - start));
    std::u32string line;
    size_t i = 0;
    while (i < paragraph.size()) {
      while (i < paragraph.size() && paragraph[i] == U' ') ++i;
      size_t wordEnd = paragraph.find(U' ', i);
      if (wordEnd == std::u32string::npos) wordEnd = paragraph.size();
      std::u32string word = paragraph.substr(i, wordEnd - i);
      i = wordEnd;
      // Only trailing spaces were left.
      if (word.empty()) break;
      size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needed > static_cast<size_t>(width) && !line.empty()) {
        lines.push_back(EncodeUtf8(line));
        line.clear();
      }
      while (word.size() > static_cast<size_t>(width)) {
        lines.push_back(EncodeUtf8(word.substr(0, width)));
        word.erase(0, width);
      }
      if (!line.empty()) line += U' ';
      line += word;
    }
    lines.push_back(EncodeUtf8(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

TextWindow::TextWindow(std::string title, std::string_view text)
    : title_(std::move(title)), lines_(WrapText(text, kTextWidth)) {
  // Two border rows and a blank row inside each: 3 lines make a height of 7.
  const int height = std::min(kMaxHeight, static_cast<int>(lines_.size()) + 4);
  const int width = kTextWidth + 4;
  frame_ = {(kScreenRows - height) / 2, (kScreenColumns - width) / 2, height, width};
}

// The largest first line that still fills the window; 0 when everything fits, which also hides the
// scrolling hint.
int TextWindow::LastTop() const {
  return std::max(0, static_cast<int>(lines_.size()) - VisibleLines());
}

void TextWindow::Draw(ScreenBuffer& screen) const {
  const auto text = theme::kText;
  screen.Fill(frame_, U' ', text.fg, text.bg);
  screen.Box(frame_, theme::kActiveFrame, text.bg);
  const auto titleColours = theme::kActiveTitle;
  const std::string title = " " + title_ + " ";
  const int titleWidth = std::min(Columns(title), frame_.width - 2);
  screen.PutText(frame_.row, frame_.col + (frame_.width - titleWidth) / 2, title, titleColours.fg,
                 titleColours.bg, titleWidth);
  for (int r = 0; r < VisibleLines(); ++r) {
    const int line = top_ + r;
    if (line >= static_cast<int>(lines_.size())) break;
    screen.PutText(frame_.row + 2 + r, frame_.col + 2, lines_[line], text.fg, text.bg, kTextWidth);
  }
  const int bottom = frame_.row + frame_.height - 1;
  screen.PutText(bottom, frame_.col + frame_.width - 2 - Columns(kHint), kHint, theme::kActiveFrame,
                 text.bg);
  if (LastTop() > 0)
    screen.PutText(bottom, frame_.col + 2, kMoreHint, theme::kActiveFrame, text.bg);
}

// Steps may overshoot, as the clamp at the end pulls them back: top 5, page 19 and lastTop 10 give
// 24, then 10.
int ScrolledTop(const Key& key, int top, int page, int lastTop) {
  switch (key.code) {
    case kKeyUp:
      --top;
      break;
    case kKeyDown:
      ++top;
      break;
    case kKeyPageUp:
      top -= page;
      break;
    case kKeyPageDown:
      top += page;
      break;
    case kKeyHome:
      top = 0;
      break;
    case kKeyEnd:
      top = lastTop;
      break;
    default:
      break;
  }
  return std::clamp(top, 0, std::max(0, lastTop));
}

// False asks for closing; keys that scroll nothing still return true.
bool TextWindow::HandleKey(const Key& key) {
  if (key.code == kKeyEsc || key.code == kKeyEnter) return false;
  top_ = ScrolledTop(key, top_, VisibleLines(), LastTop());
  return true;
}

void ShowTextWindow(Application& app, std::string title, std::string_view text) {
  // Lives on the stack, so the overlay must not be used after this call returns.
  TextWindow window(std::move(title), text);
  app.ShowOverlay(window);
}

}  // namespace forms
