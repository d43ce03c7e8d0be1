#pragma once
// The kinds of control, each drawn and driven by its own unit. Only
// Control::Make and the units themselves see these; screens hold Control&.

#include "forms/control.h"

namespace forms {

class LabelControl : public Control {  // label.cpp
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;
};

class FrameControl : public Control {  // label.cpp
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;
};

class TextBoxControl : public Control {  // text_box.cpp
 public:
  TextBoxControl(Window* window, ControlDesign design, int sequence);
  void Draw(ScreenBuffer& screen, bool focused) const override;
  bool CursorCell(int* row, int* col) const override;
  Next HandleKey(const Key& key) override;
  void ClickAt(int row, int col) override;

 protected:
  bool Focusable() const override { return true; }
};

class ButtonControl : public Control {  // button.cpp
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;
  Next HandleKey(const Key& key) override;

 protected:
  bool Focusable() const override { return true; }
};

class OptionControl : public Control {  // option_button.cpp
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;
  bool CursorCell(int* row, int* col) const override;
  Next HandleKey(const Key& key) override;

 protected:
  bool Focusable() const override { return true; }
};

// List box; the file, directory and drive lists are list boxes whose
// entries the program does not add itself.
class ListControl : public Control {  // list_box.cpp
 public:
  using Control::Control;
  void Draw(ScreenBuffer& screen, bool focused) const override;
  Next HandleKey(const Key& key) override;
  void ClickAt(int row, int col) override;

 protected:
  bool Focusable() const override { return true; }
  // The entry at a screen row, -1 when none.
  int EntryAt(int row) const;
};

class FileListControl : public ListControl {  // file_lists.cpp
 public:
  using ListControl::ListControl;

 protected:
  bool ReadDirectory(const std::string& path) override;
};

class DirListControl : public ListControl {  // file_lists.cpp
 public:
  using ListControl::ListControl;
  void ClickAt(int row, int col) override;

 protected:
  bool ReadDirectory(const std::string& path) override;
};

class DriveListControl : public ListControl {  // file_lists.cpp
 public:
  using ListControl::ListControl;
  void Draw(ScreenBuffer& screen, bool focused) const override;
  void ClickAt(int row, int col) override;
};

}  // namespace forms
