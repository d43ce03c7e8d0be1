#pragma once
// Labels and frames: they show a caption and take neither the focus, keys
// nor clicks (a click goes to what lies over them).

#include "forms/control.h"

namespace forms {

class LabelControl final : public Control {
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;
  bool TakesClicks() const override { return false; }
};

// A frame holds the controls whose design names it as their container:
// they are placed relative to it, hidden and disabled with it, and an option
// group is the option buttons of one frame.
class FrameControl final : public Control {
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;
  bool IsContainer() const override { return true; }
  bool TakesClicks() const override { return false; }
};

}  // namespace forms
