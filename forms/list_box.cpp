/*
 * Keeps a list's selection and scroll position, and draws the visible entries. Keys and clicks
 * both end in Choose, which selects through SetListIndex and then fires Click; code that calls
 * SetListIndex directly changes the selection silently. Drawing and hit testing both count rows
 * from topIndex_, so they agree on which entry a row shows.
 */
#include "forms/list_box.h"

#include <algorithm>

#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

void ListControl::AddItem(std::string entry) { entries_.push_back(std::move(entry)); }

void ListControl::Clear() {
  entries_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
}

std::string ListControl::List(int i) const {
  if (i < 0 || i >= ListCount()) return {};
  return entries_[i];
}

void ListControl::SetListIndex(int i) {
  if (i < -1 || i >= ListCount() || i == listIndex_) return;
  listIndex_ = i;
  ScrollToSelection();
}

void ListControl::ScrollToSelection() {
  int rows = ListRows();
  if (listIndex_ >= 0) {
    if (listIndex_ < topIndex_) topIndex_ = listIndex_;
    if (listIndex_ >= topIndex_ + rows) topIndex_ = listIndex_ - rows + 1;
  }
  // Keeps the last page full: 10 entries in 4 rows allow a top of at most 6, and a list shorter
  // than its rows starts at 0.
  topIndex_ = std::max(0, std::min(topIndex_, std::max(0, ListCount() - rows)));
}

// Click fires even if the index did not change, so clicking the selected entry again reports it,
// while HandleKey skips moves that lead nowhere.
void ListControl::Choose(int i) {
  SetListIndex(i);
  window_->FireClick(*this);
}

void ListControl::Draw(ScreenBuffer& screen, bool focused) const {
  Rect r = ScreenRect();
  Colour fg = TextColour();
  screen.Fill(r, U' ', fg, theme::kText.bg);
  int rows = ListRows();
  int textWidth = EntryWidth();
  for (int k = 0; k < rows && topIndex_ + k < ListCount(); ++k) {
    int i = topIndex_ + k;
    theme::Colours c = i != listIndex_ ? theme::Colours{fg, theme::kText.bg}
                       : focused       ? theme::kFocus
                                       : theme::kListSelection;
    if (i == listIndex_) screen.Fill({r.row + k, r.col, 1, textWidth}, U' ', c.fg, c.bg);
    screen.PutText(r.row + k, r.col, entries_[i], c.fg, c.bg, textWidth);
  }
  if (ListCount() > rows) {
    // A scroll mark in the last column says there is more above or below.
    if (topIndex_ > 0) screen.Put(r.row, r.col + width_ - 1, U'↑', fg, theme::kText.bg);
    if (topIndex_ + rows < ListCount())
      screen.Put(r.row + rows - 1, r.col + width_ - 1, U'↓', fg, theme::kText.bg);
  }
}

Next ListControl::HandleKey(const Key& key) {
  // Without the empty check, Down would pick entry 0 of an empty list and fire Click.
  if (key.alt || key.ctrl || ListCount() == 0) return Next::Stay();
  int rows = ListRows();
  int i = listIndex_;
  switch (key.code) {
    case kKeyUp:
      i = i <= 0 ? 0 : i - 1;
      break;
    case kKeyDown:
      i = i < 0 ? 0 : std::min(ListCount() - 1, i + 1);
      break;
    case kKeyPageUp:
      i = std::max(0, i - rows);
      break;
    case kKeyPageDown:
      // No selection (-1) counts as entry 0 here, so with 4 rows the first Page Down goes to entry
      // 4.
      i = std::min(ListCount() - 1, std::max(0, i) + rows);
      break;
    case kKeyHome:
      i = 0;
      break;
    case kKeyEnd:
      i = ListCount() - 1;
      break;
    default:
      return Next::Stay();
  }
  if (i != listIndex_) Choose(i);
  return Next::Stay();
}

int ListControl::EntryAt(int row) const {
  int i = topIndex_ + (row - ScreenRect().row);
  return i >= 0 && i < ListCount() ? i : -1;
}

Next ListControl::ClickAt(int row, int) {
  // Focus is requested before the Click handler runs, and also when the row holds no entry.
  SetFocus();
  if (int i = EntryAt(row); i >= 0) Choose(i);
  return Next::Stay();
}

}  // namespace forms
