/*
 * Paints a command button and passes Space and mouse clicks to the window, which decides what
 * running the button involves. Drawing reads the caption already split into text and access key,
 * and shows that key highlighted only while the button is usable.
 */
#include "forms/button.h"

#include <algorithm>

#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

void ButtonControl::Draw(ScreenBuffer& screen, bool focused) const {
  Rect r = ScreenRect();
  bool usable = Usable();
  Colour fg = TextColour();
  Colour border = !usable ? theme::kDisabled : design_.isDefault ? theme::kDefaultBorder : fg;
  screen.Fill(r, U' ', fg, theme::kText.bg);
  if (height_ >= 3) screen.Box(r, border, theme::kText.bg);
  const std::u32string& cap = parsed_.shown;
  // Under three rows there is no frame to leave room for. With height 3 and width 12, "&Continue"
  // shows 8 characters in 10 inner cells, so the text starts at r.col + 1 + 1.
  int inner = height_ >= 3 ? width_ - 2 : width_;
  int len = std::min<int>(static_cast<int>(cap.size()), inner);
  int row = r.row + height_ / 2;
  int col = r.col + (height_ >= 3 ? 1 : 0) + (inner - len) / 2;
  theme::Colours text = focused ? theme::kFocus : theme::Colours{fg, theme::kText.bg};
  Colour access = focused ? theme::kAccessKeyFocused : theme::kAccessKey;
  for (int j = 0; j < len; ++j)
    screen.Put(row, col + j, cap[j], j == parsed_.accessAt && usable ? access : text.fg, text.bg);
}

Next ButtonControl::HandleKey(const Key& key) {
  if (key.code == kKeySpace) return window_->Press(*this);
  return Next::Stay();
}

Next ButtonControl::ClickAt(int, int) { return window_->Click(*this); }

}  // namespace forms
