// Option buttons: one of a group (the options of one container) is
// selected; the arrow keys move the selection inside the group.

#include <algorithm>
#include <vector>

#include "forms/control_kinds.h"
#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

void OptionControl::Draw(ScreenBuffer& screen, bool focused) const {
  Rect r = ScreenRect();
  Colour fg = TextColour();
  screen.Fill(r, U' ', fg_, bg_);
  screen.PutText(r.row, r.col, value_ ? "(•)" : "( )", fg, bg_);
  theme::Colours text = focused ? theme::kFocus : theme::Colours{fg, bg_};
  if (!parsed_.shown.empty())
    screen.PutText(r.row, r.col + 4, EncodeUtf8(parsed_.shown), text.fg, text.bg,
                   std::max(0, width_ - 4));
}

bool OptionControl::CursorCell(int* row, int* col) const {
  Rect r = ScreenRect();
  *row = r.row;
  *col = r.col + 1;
  return true;
}

Next OptionControl::HandleKey(const Key& key) {
  int step = 0;
  if (key.code == kKeyUp || key.code == kKeyLeft) step = -1;
  if (key.code == kKeyDown || key.code == kKeyRight) step = 1;
  if (step != 0 && key.ch == 0) {
    std::vector<Control*> group;
    for (Control* o : window_->Group(*this))
      if (o->TakesFocus()) group.push_back(o);
    auto it = std::find(group.begin(), group.end(), this);
    if (it == group.end() || group.size() < 2) return Next::Stay();
    int n = static_cast<int>(group.size());
    int i = (static_cast<int>(it - group.begin()) + step + n) % n;
    return window_->Press(*group[i]);
  }
  if (key.code == kKeySpace) return window_->Press(*this);
  return Next::Stay();
}

}  // namespace forms
