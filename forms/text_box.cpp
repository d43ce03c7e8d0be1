#include "forms/text_box.h"

#include <algorithm>

#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

TextBoxControl::TextBoxControl(Window* window, ControlDesign design, int sequence)
    : Control(window, std::move(design), sequence), text_(DecodeUtf8(design_.caption)) {
  caption_.clear();
  parsed_ = {};
}

void TextBoxControl::SetText(std::string_view text) {
  std::u32string t = DecodeUtf8(text);
  if (t == text_) return;
  text_ = std::move(t);
  cursor_ = anchor_ = std::min<int>(cursor_, static_cast<int>(text_.size()));
  // A shorter text must not stay scrolled out of sight.
  scroll_ = 0;
  ScrollToCursor();
  window_->FireChange(*this);
}

void TextBoxControl::SetCursor(int pos) {
  cursor_ = anchor_ = std::clamp(pos, 0, static_cast<int>(text_.size()));
  ScrollToCursor();
}

void TextBoxControl::SelectAll() {
  anchor_ = 0;
  cursor_ = static_cast<int>(text_.size());
  ScrollToCursor();
}

int TextBoxControl::InnerWidth() const { return height_ >= 3 ? std::max(1, width_ - 2) : width_; }

void TextBoxControl::ScrollToCursor() {
  int w = InnerWidth();
  // One cell is kept for the cursor after the last character.
  if (cursor_ < scroll_) scroll_ = cursor_;
  if (cursor_ > scroll_ + w - 1) scroll_ = cursor_ - (w - 1);
  scroll_ = std::max(0, std::min(scroll_, static_cast<int>(text_.size())));
}

void TextBoxControl::EnterFocus(FocusEntry how, bool again) {
  if (how == FocusEntry::kSelectAll) SelectAll();
  if (how == FocusEntry::kCursorAtEnd && !again) SetCursor(static_cast<int>(text_.size()));
}

Next TextBoxControl::TakeKey(const Key& key) {
  // The text before the key, kept in a buffer of the box's own so that a
  // key costs no allocation.
  keyStart_ = text_;
  const int cursorBefore = cursor_, selectedBefore = SelLength();
  const bool allSelected = selectedBefore > 0 && selectedBefore == static_cast<int>(text_.size());
  KeyArgs args = KeyArgs::Of(key);
  if (Next n = window_->FireKeyDown(*this, args); !n.IsStay()) return n;
  bool edited = false;
  if (args.code != 0) {
    window_->Keep(HandleKey(key));
    edited = text_ != keyStart_;
  }
  // The key-up goes to the box the key went down in.
  args.code = key.code;
  Next up = window_->FireKeyUp(*this, args);
  // A key whose effect the key-up took back leaves the cursor (and a
  // selection of the whole text) where it was.
  if (edited && text_ == keyStart_) {
    if (allSelected)
      SelectAll();
    else
      SetCursor(cursorBefore);
  }
  return up;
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
  int n = static_cast<int>(text_.size());
  int from = SelStart(), length = SelLength();
  // Whether the text changed (Change fires then): every edit below changes
  // it, except a character typed over the same one selected.
  bool changed = true;
  // Typing, Backspace and Delete take a selection away first.
  auto takeSelection = [&] {
    text_.erase(from, length);
    cursor_ = anchor_ = from;
  };
  if (key.ch >= 32 && key.ch != 127) {
    changed = !(length == 1 && text_[from] == key.ch);
    if (length > 0) takeSelection();
    text_.insert(text_.begin() + cursor_, key.ch);
    anchor_ = ++cursor_;
  } else if (key.ch != 0) {
    changed = false;
  } else {
    changed = false;
    switch (key.code) {
      case kKeyBackspace:
        changed = length > 0 || cursor_ > 0;
        if (length > 0)
          takeSelection();
        else if (cursor_ > 0)
          text_.erase(anchor_ = --cursor_, 1);
        break;
      case kKeyDelete:
        changed = length > 0 || cursor_ < n;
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
  if (changed) window_->FireChange(*this);
  return Next::Stay();
}

Next TextBoxControl::ClickAt(int, int col) {
  SetFocus();
  Rect r = ScreenRect();
  int startCol = height_ >= 3 ? r.col + 1 : r.col;
  SetCursor(scroll_ + (col - startCol));
  return Next::Stay();
}

}  // namespace forms
