// Text boxes: framed (three rows, the value on the middle one) or unframed
// cells. The text scrolls inside the box; the cursor edits in place; a
// selection (the whole text, once Tab brought the user in) is replaced by
// what is typed.

#include <algorithm>

#include "forms/control_kinds.h"
#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

TextBoxControl::TextBoxControl(Window* window, ControlDesign design, int sequence)
    : Control(window, std::move(design), sequence) {
  // The design's caption is the box's first text.
  text_ = DecodeUtf8(design_.caption);
  caption_.clear();
  parsed_ = {};
}

void TextBoxControl::Draw(ScreenBuffer& screen, bool focused) const {
  Rect r = ScreenRect();
  Colour fg = TextColour();
  screen.Fill(r, U' ', fg, theme::kText.bg);
  int textRow = r.row, textCol = r.col;
  if (height_ >= 3) {
    screen.Box(r, focused ? theme::kFocusBorder : fg, theme::kText.bg);
    textRow = r.row + height_ / 2;
    textCol = r.col + 1;
  }
  int w = InnerWidth();
  for (int j = 0; j < w && scroll_ + j < static_cast<int>(text_.size()); ++j) {
    int i = scroll_ + j;
    bool selected = focused && i >= SelStart() && i < SelStart() + SelLength();
    theme::Colours c = selected ? theme::kSelection : theme::Colours{fg, theme::kText.bg};
    screen.Put(textRow, textCol + j, text_[i], c.fg, c.bg);
  }
}

bool TextBoxControl::CursorCell(int* row, int* col) const {
  Rect r = ScreenRect();
  *row = height_ >= 3 ? r.row + height_ / 2 : r.row;
  *col = (height_ >= 3 ? r.col + 1 : r.col) + (cursor_ - scroll_);
  return true;
}

Next TextBoxControl::HandleKey(const Key& key) {
  if (key.alt || key.ctrl) return Next::Stay();
  std::u32string before = text_;
  int n = static_cast<int>(text_.size());
  int from = SelStart(), length = SelLength();
  // Typing, Backspace and Delete take a selection away first.
  auto takeSelection = [&] {
    text_.erase(from, length);
    cursor_ = anchor_ = from;
  };
  if (key.ch >= 32 && key.ch != 127) {
    if (length > 0) takeSelection();
    text_.insert(text_.begin() + cursor_, key.ch);
    anchor_ = ++cursor_;
  } else if (key.ch == 0) {
    switch (key.code) {
      case kKeyBackspace:
        if (length > 0)
          takeSelection();
        else if (cursor_ > 0)
          text_.erase(anchor_ = --cursor_, 1);
        break;
      case kKeyDelete:
        if (length > 0)
          takeSelection();
        else if (cursor_ < n)
          text_.erase(cursor_, 1);
        break;
      case kKeyLeft:
        cursor_ = anchor_ = length > 0 ? from : std::max(0, cursor_ - 1);
        break;
      case kKeyRight:
        cursor_ = anchor_ = length > 0 ? from + length : std::min(n, cursor_ + 1);
        break;
      case kKeyHome:
        cursor_ = anchor_ = 0;
        break;
      case kKeyEnd:
        cursor_ = anchor_ = n;
        break;
      case kKeyUp:
      case kKeyDown:
        anchor_ = cursor_;  // a one-line box has nowhere to go; the selection goes
        break;
      default:
        break;
    }
  }
  ScrollToCursor();
  if (text_ != before) window_->FireChange(*this);
  return Next::Stay();
}

void TextBoxControl::ClickAt(int, int col) {
  Rect r = ScreenRect();
  int startCol = height_ >= 3 ? r.col + 1 : r.col;
  SetCursor(scroll_ + (col - startCol));
}

}  // namespace forms
