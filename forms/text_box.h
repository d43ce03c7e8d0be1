#pragma once
// Text boxes: framed (three rows, the value on the middle one) or unframed
// cells. The text scrolls inside the box; the cursor edits in place; a
// selection (the whole text, once Tab brought the user in) is replaced by
// what is typed. A key goes down (KeyDown handlers), edits, and comes up
// (KeyUp handlers) in the same box, even when KeyDown moved the focus.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "forms/control.h"

namespace forms {

class TextBoxControl final : public Control {
 public:
  // The design's caption is the box's first text.
  TextBoxControl(Window* window, ControlDesign design, int sequence);
  void Draw(ScreenBuffer& screen, bool focused) const override;
  bool CursorCell(int* row, int* col) const override;

  std::string Text() const override { return EncodeUtf8(text_); }
  // Replaces the text; it is shown from its start, the cursor where it was
  // (or at the new end), nothing selected. A change fires the Change event.
  void SetText(std::string_view text) override;
  int Cursor() const { return cursor_; }
  // Places the cursor and clears the selection.
  void SetCursor(int pos);
  // The selection: [SelStart, SelStart + SelLength); typing replaces it.
  int SelStart() const { return std::min(cursor_, anchor_); }
  int SelLength() const { return std::abs(cursor_ - anchor_); }
  // Selects the whole text, the cursor after it.
  void SelectAll();

  void EnterFocus(FocusEntry how, bool again) override;
  Next TakeKey(const Key& key) override;
  Next ClickAt(int row, int col) override;

 protected:
  bool Focusable() const override { return true; }
  Next HandleKey(const Key& key) override;
  void Resized() override { ScrollToCursor(); }

 private:
  int InnerWidth() const;
  void ScrollToCursor();

  std::u32string text_;
  int cursor_ = 0;
  int anchor_ = 0;  // the other end of the selection; == cursor_ when none
  int scroll_ = 0;
  std::u32string keyStart_;  // TakeKey: the text before the key
};

}  // namespace forms
