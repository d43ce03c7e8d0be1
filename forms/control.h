#pragma once
// Controls: the design-time description (ControlDesign, written as a table by
// each screen) and the run-time control with the properties a handler reads
// and sets. A control belongs to one window; the window routes keys to it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forms/caption.h"
#include "forms/keys.h"
#include "forms/next.h"
#include "forms/screen_buffer.h"

namespace forms {

class Window;

enum class ControlKind {
  kLabel,
  kTextBox,  // height 3: framed, value on the middle row; height 1: unframed cell
  kButton,   // command button; "&" marks the access key
  kOption,   // option button; grouped with the others of its container
  kFrame,    // container with a caption; its children are placed relative to it
  kListBox,
  kFileList,   // files of a directory matching a pattern
  kDirList,    // the directory path and its subdirectories
  kDriveList,  // the roots the user may start from, one row
};

enum class Align { kLeft, kCentre, kRight };

// One control as designed. Build it with the functions below and chain the
// modifiers: Button("Command1", 17, 13, 3, 12, "&Continue").Default().
struct ControlDesign {
  std::string name;
  int index = -1;  // element of a control array (from 0), -1 for a single control
  ControlKind kind = ControlKind::kLabel;
  int row = 0, col = 0, height = 1, width = 1;
  std::string caption;    // label text, button/option/frame caption, text box initial text
  std::string container;  // name of the frame it sits in; empty: the window
  Align align = Align::kLeft;
  Colour fg = Colour::kLightGrey;
  Colour bg = Colour::kBlack;
  bool isDefault = false, isCancel = false, selected = false;
  bool enabled = true, visible = true;
  int tabIndex = -1;  // -1: declaration order

  ControlDesign& Element(int i) {
    index = i;
    return *this;
  }
  ControlDesign& In(std::string frame) {
    container = std::move(frame);
    return *this;
  }
  ControlDesign& Default() {
    isDefault = true;
    return *this;
  }
  ControlDesign& Cancel() {
    isCancel = true;
    return *this;
  }
  ControlDesign& Selected() {
    selected = true;
    return *this;
  }
  ControlDesign& Disabled() {
    enabled = false;
    return *this;
  }
  ControlDesign& Hidden() {
    visible = false;
    return *this;
  }
  ControlDesign& Centred() {
    align = Align::kCentre;
    return *this;
  }
  ControlDesign& RightAligned() {
    align = Align::kRight;
    return *this;
  }
  ControlDesign& Blue() {
    bg = Colour::kBlue;
    return *this;
  }  // item letters, headings
  ControlDesign& Colours(Colour f, Colour b) {
    fg = f;
    bg = b;
    return *this;
  }
  ControlDesign& Tab(int i) {
    tabIndex = i;
    return *this;
  }
};

ControlDesign Label(std::string name, int row, int col, int height, int width, std::string caption);
// Height 3 gives a framed box, height 1 an unframed cell.
ControlDesign TextBox(std::string name, int row, int col, int height, int width);
ControlDesign Button(std::string name, int row, int col, int height, int width,
                     std::string caption);
ControlDesign Option(std::string name, int index, int row, int col, int height, int width,
                     std::string caption);
ControlDesign Frame(std::string name, int row, int col, int height, int width, std::string caption);
ControlDesign ListBox(std::string name, int row, int col, int height, int width);
ControlDesign FileList(std::string name, int row, int col, int height, int width);
ControlDesign DirList(std::string name, int row, int col, int height, int width);
ControlDesign DriveList(std::string name, int row, int col, int height, int width);

// How a control is entered: as Tab brings the user there (a text box's
// whole text selected), as SetFocus gives it (the cursor after the text), or
// as the user left it (a modal box giving the focus back).
enum class FocusEntry { kCursorAtEnd, kSelectAll, kAsLeft };

// What a screen filled a text box with: the number, the text it showed it as,
// and whether the user has changed that text since.
struct FilledValue {
  double value = 0;
  std::string text;
  bool edited = false;
};

// The handle a screen holds for one control of a window: what every kind
// has (place, visibility, caption, colours, tab position) and the value a
// kind holds, read and set the same way for all (Text, Value). Each kind is
// a class of its own with its own state (control_kinds.h) and answers the
// window's questions itself: how it draws, whether it takes the focus and
// how it is entered, what a key, Enter or a click does to it. Window::Add
// makes the right kind from the design; Window::Get<Kind> gives a screen
// the kind's own properties (a list's entries, a text box's cursor).
class Control {
 public:
  Control(Window* window, ControlDesign design, int sequence);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The control of the kind `design` names.
  static std::unique_ptr<Control> Make(Window* window, ControlDesign design, int sequence);

  const std::string& Name() const { return design_.name; }
  int Index() const { return design_.index; }  // -1 unless an element of an array
  ControlKind Kind() const { return design_.kind; }
  const ControlDesign& Design() const { return design_; }

  // Position inside the container (window or frame), counted from 0.
  int Row() const { return row_; }
  int Col() const { return col_; }
  int Height() const { return height_; }
  int Width() const { return width_; }
  void Move(int row, int col) {
    row_ = row;
    col_ = col;
  }
  void Move(int row, int col, int height, int width);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Visible and enabled, together with the frame it sits in.
  bool Usable() const;
  bool ShownOnScreen() const;  // visible, and its frame too

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  void SetColours(Colour fg, Colour bg) {
    fg_ = fg;
    bg_ = bg;
  }

  // The value the control holds. Text: a text box's text (UTF-8), a list's
  // selected entry ("" when none); "" for the other kinds. SetText replaces
  // a text box's text (the other kinds ignore it); see TextBoxControl.
  virtual std::string Text() const { return {}; }
  virtual void SetText(std::string_view) {}
  // Value: an option button selected or not (false for the other kinds).
  // Selecting one clears the others of its group.
  virtual bool Value() const { return false; }
  virtual void SetValue(bool) {}
  // The access key of "&" in the caption of a button or an option,
  // upper-cased; 0 when none, and for the kinds that have none.
  virtual char AccessKey() const { return 0; }

  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int i) { tabIndex_ = i; }
  int Sequence() const { return sequence_; }
  bool TakesFocus() const;  // a kind that can hold the focus, visible and enabled
  void SetFocus();

  // Text box: the number its screen filled it with, as the text it showed,
  // so that a value shown rounded is given back unrounded; none until filled.
  std::optional<FilledValue>& Filled() { return filled_; }
  const std::optional<FilledValue>& Filled() const { return filled_; }

  Window& Owner() const { return *window_; }

  // Screen rectangle, given the window's client origin.
  Rect ScreenRect() const;

  // What the window asks of every kind.
  virtual void Draw(ScreenBuffer& screen, bool focused) const = 0;
  // Cursor cell on the screen when focused; false when the control shows none.
  virtual bool CursorCell(int* row, int* col) const;
  // A container (a frame): drawn before the others, which lie on it.
  virtual bool IsContainer() const { return false; }
  // False for labels and frames: a click goes to what lies over them.
  virtual bool TakesClicks() const { return true; }
  // A command button: Enter runs it while it has the focus, and plain
  // letters then work as access keys (Y and N in a message box).
  virtual bool IsCommand() const { return false; }
  // The control that stands for this one in the tab order: itself, or for
  // an option button its group's selected (else first usable) button.
  virtual Control* TabStop() { return this; }
  // The focus arrives (`again`: it was here already); a text box places its
  // cursor or selects its text as `how` says.
  virtual void EnterFocus(FocusEntry how, bool again);
  // The window has made all its controls (an option designed as selected
  // clears the others of its group only now).
  virtual void Completed() {}
  // What Window::Press does before the Click event: a button nothing, an
  // option is selected and takes the focus, other kinds take the focus.
  virtual void Pressed();
  // A key past the window's own phase: the KeyDown handlers, then what the
  // kind does with the key (and for a text box the KeyUp handlers). What the
  // handlers asked for.
  virtual Next TakeKey(const Key& key);
  // A mouse click at a screen cell inside the control. What a handler asked for.
  virtual Next ClickAt(int row, int col);

 protected:
  // Kinds that hold the focus say so.
  virtual bool Focusable() const { return false; }
  // The kind's own keys: editing for text boxes, movement for lists and
  // option groups, Space on buttons.
  virtual Next HandleKey(const Key& key);
  // Keeps what the kind shows in sight after Move changed its size.
  virtual void Resized() {}
  // Colours of the text of the control, dark grey when it is not usable.
  Colour TextColour() const;

  Window* window_;
  ControlDesign design_;
  int sequence_;
  int row_, col_, height_, width_;
  bool visible_, enabled_;
  std::string caption_;
  ParsedCaption parsed_;
  Colour fg_, bg_;
  int tabIndex_;
  std::optional<FilledValue> filled_;
};

}  // namespace forms
