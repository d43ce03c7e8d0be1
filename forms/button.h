#pragma once
// Command buttons: a framed caption with its access key. Enter, Esc and the
// access keys are the window's; Space runs the focused button, and a mouse
// click runs it with the focus on it for the time its handler runs.

#include "forms/control.h"

namespace forms {

class ButtonControl final : public Control {
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;
  char AccessKey() const override { return parsed_.accessKey; }
  bool IsCommand() const override { return true; }
  void Pressed() override {}  // the focus stays where the user works
  Next ClickAt(int row, int col) override;

 protected:
  bool Focusable() const override { return true; }
  Next HandleKey(const Key& key) override;
};

}  // namespace forms
