/*
 * Draws an option mark with its caption and clears the rest of its container when one is selected.
 * The group is not stored: it is gathered from the window's tab order at each use, so selecting,
 * the tab stop and the arrow keys work on the controls as they are then. Clicks, the space bar and
 * arrows hand the press to the window.
 */
#include "forms/option_button.h"

#include <algorithm>
#include <vector>

#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

// Reads design_ of the base, as the parameter has been moved from by then.
OptionControl::OptionControl(Window* window, ControlDesign design, int sequence)
    : Control(window, std::move(design), sequence), value_(design_.selected) {}

std::vector<OptionControl*> OptionControl::Group() const {
  std::vector<OptionControl*> group;
  for (Control* c : window_->InTabOrder())
    if (auto* o = dynamic_cast<OptionControl*>(c); o && o->design_.container == design_.container)
      group.push_back(o);
  return group;
}

// Ends without a loop: clearing the others calls SetValue(false), which clears nothing further.
void OptionControl::SetValue(bool v) {
  if (v == value_) return;
  value_ = v;
  if (v) ClearOthers();
}

void OptionControl::ClearOthers() {
  for (OptionControl* o : Group())
    if (o != this && o->value_) o->SetValue(false);
}

// If the design selects two, the first to run this keeps its mark and the other finds its own
// cleared.
void OptionControl::Completed() {
  if (value_) ClearOthers();
}

Control* OptionControl::TabStop() {
  // The group's selected button, else its first usable one.
  std::vector<OptionControl*> group = Group();
  Control* stop = nullptr;
  for (OptionControl* o : group)
    if (o->TakesFocus() && o->value_) stop = o;
  if (!stop)
    for (OptionControl* o : group)
      if (o->TakesFocus()) {
        stop = o;
        break;
      }
  return stop ? stop : this;
}

void OptionControl::Pressed() {
  SetFocus();
  SetValue(true);
}

Next OptionControl::ClickAt(int, int) { return window_->Click(*this); }

void OptionControl::Draw(ScreenBuffer& screen, bool focused) const {
  Rect r = ScreenRect();
  Colour fg = TextColour();
  screen.Fill(r, U' ', fg_, bg_);
  screen.PutText(r.row, r.col, value_ ? "(•)" : "( )", fg, bg_);
  theme::Colours text = focused ? theme::kFocus : theme::Colours{fg, bg_};
  // A negative limit means no limit to PutText, so a width below 4 is raised to 0 and shows no
  // caption.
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
    std::vector<OptionControl*> group;
    for (OptionControl* o : Group())
      if (o->TakesFocus()) group.push_back(o);
    auto it = std::find(group.begin(), group.end(), this);
    if (it == group.end() || group.size() < 2) return Next::Stay();
    int n = static_cast<int>(group.size());
    // Adding n keeps the index from going negative: from the first of 4, Up gives (0 - 1 + 4) % 4
    // = 3, the last.
    int i = (static_cast<int>(it - group.begin()) + step + n) % n;
    return window_->Press(*group[i]);
  }
  if (key.code == kKeySpace) return window_->Press(*this);
  return Next::Stay();
}

}  // namespace forms
