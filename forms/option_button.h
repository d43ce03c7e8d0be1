#pragma once
// Option buttons: the options of one container (a frame, or the window)
// form a group of which one is selected. The group is one tab stop, entered
// at its selected button; the arrow keys move the selection inside it.

#include <vector>

#include "forms/control.h"

namespace forms {

class OptionControl final : public Control {
 public:
  OptionControl(Window* window, ControlDesign design, int sequence);
  void Draw(ScreenBuffer& screen, bool focused) const override;
  bool CursorCell(int* row, int* col) const override;
  bool Value() const override { return value_; }
  // Selecting clears the others of the group.
  void SetValue(bool v) override;
  char AccessKey() const override { return parsed_.accessKey; }
  Control* TabStop() override;
  void Completed() override;
  void Pressed() override;
  Next ClickAt(int row, int col) override;
  // The options of the group, in tab order.
  std::vector<OptionControl*> Group() const;

 protected:
  bool Focusable() const override { return true; }
  Next HandleKey(const Key& key) override;

 private:
  void ClearOthers();
  bool value_;
};

}  // namespace forms
