#pragma once
// List boxes: entries, one selected, scrolled to keep it in sight; the
// arrow and page keys and the mouse choose, and each choice fires Click.

#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class ListControl : public Control {
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;

  // The selected entry, "" when none.
  std::string Text() const override { return List(listIndex_); }
  void AddItem(std::string entry);
  virtual void Clear();
  int ListCount() const { return static_cast<int>(entries_.size()); }
  std::string List(int i) const;  // "" outside the list
  int ListIndex() const { return listIndex_; }
  // -1 clears the selection; indexes outside the list are ignored. (The
  // user's own moves fire Click.)
  virtual void SetListIndex(int i);
  int TopIndex() const { return topIndex_; }

  Next ClickAt(int row, int col) override;

 protected:
  bool Focusable() const override { return true; }
  Next HandleKey(const Key& key) override;
  void Resized() override { ScrollToSelection(); }
  // The user chose entry `i` (a key or a click): selects it and fires Click.
  virtual void Choose(int i);
  // Rows the entries take, and the columns of an entry's text.
  virtual int ListRows() const { return height_; }
  virtual int EntryWidth() const { return width_; }
  // The entry at a screen row, -1 when none.
  int EntryAt(int row) const;
  void ScrollToSelection();

  std::vector<std::string> entries_;
  int listIndex_ = -1;
  int topIndex_ = 0;
};

}  // namespace forms
