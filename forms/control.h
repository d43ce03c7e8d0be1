#pragma once
// Controls: the design-time description (ControlDesign, written as a table by
// each screen) and the run-time control with the properties a handler reads
// and sets. A control belongs to one window; the window routes keys to it.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A root the drive list offers: what it shows, the directory it stands for
// (its current directory), and the root itself (empty: the same as path).
struct Drive {
  std::string label;
  std::string path;
  std::string root = {};
};

// Where a file list or a directory list takes its entries from: the names
// of the files in `directory` that match `pattern` (file list), or of its
// subdirectories (directory list; `pattern` is empty). std::nullopt when the
// directory cannot be read. The forms read no disk themselves: the program
// hands in its own file-system layer.
using EntryReader = std::function<std::optional<std::vector<std::string>>(
    const std::string& directory, const std::string& pattern)>;

// What a screen filled a text box with: the number, the text it showed it as,
// and whether the user has changed that text since.
struct FilledValue {
  double value = 0;
  std::string text;
  bool edited = false;
};

// The handle a screen holds for one control of a window. The properties of
// every kind live here; how a kind draws itself, takes keys and clicks is
// its own unit (text_box.cpp, button.cpp, option_button.cpp, list_box.cpp,
// label.cpp). Window::Add makes the right kind from the design.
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
  // The access key of "&" in the caption, upper-cased; 0 when none.
  char AccessKey() const { return parsed_.accessKey; }
  void SetColours(Colour fg, Colour bg) {
    fg_ = fg;
    bg_ = bg;
  }

  // Text box: its text (UTF-8). List boxes: the selected entry, "" when none.
  std::string Text() const;
  // Replaces the text; it is shown from its start, the cursor where it was
  // (or at the new end), nothing selected. A change fires the Change event.
  void SetText(std::string_view text);
  int Cursor() const { return cursor_; }
  // Places the cursor and clears the selection.
  void SetCursor(int pos);
  // Text box selection: [SelStart, SelStart + SelLength); typing replaces it.
  int SelStart() const { return std::min(cursor_, anchor_); }
  int SelLength() const { return std::abs(cursor_ - anchor_); }
  // Selects the whole text, the cursor after it.
  void SelectAll();

  // Option button: selected or not. Selecting one clears the others of its group.
  bool Value() const { return value_; }
  void SetValue(bool v);

  // List boxes.
  void AddItem(std::string entry);
  void Clear();
  int ListCount() const { return static_cast<int>(entries_.size()); }
  std::string List(int i) const;  // "" outside the list
  int ListIndex() const { return listIndex_; }
  // -1 clears the selection; indexes outside the list are ignored. On a drive
  // list the new choice fires Change. (The user's own moves fire Click.)
  void SetListIndex(int i);
  int TopIndex() const { return topIndex_; }

  // File list: the directory shown and its pattern, both handed to the
  // EntryReader. Directory list: the current directory (an absolute path,
  // taken lexically: "a/../b" is "b"); setting it fires Change. Both return
  // false (and change nothing) when the reader cannot read the directory
  // or none was given.
  const std::string& Path() const { return path_; }
  bool SetPath(const std::string& path);
  const std::string& Pattern() const { return pattern_; }
  void SetPattern(std::string pattern);
  void SetEntryReader(EntryReader reader) { reader_ = std::move(reader); }
  // Directory list: the full path of entry i (an ancestor or a subdirectory).
  std::string ListPath(int i) const;
  // Drive list: the roots offered (the first one chosen); Path() is the chosen one's.
  void SetDrives(std::vector<Drive> drives);
  const std::vector<Drive>& Drives() const { return drives_; }
  // Drive list: the entry whose root holds `path` (the longest such root), -1 when none.
  int DriveOf(const std::string& path) const;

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
  virtual void Draw(ScreenBuffer& screen, bool focused) const = 0;
  // Cursor cell on the screen when focused; false when the control shows none.
  virtual bool CursorCell(int* row, int* col) const;

  // Key handling of the control itself, after the window's routing: editing
  // for text boxes, movement for lists and option groups, Space on buttons.
  // What a handler run by the key asked for.
  virtual Next HandleKey(const Key& key);
  // A mouse click at a screen cell inside the control.
  virtual void ClickAt(int row, int col);

 protected:
  // Kinds that hold the focus say so.
  virtual bool Focusable() const { return false; }
  // File and directory lists: reads `path` (normalised) into the entries;
  // false, changing nothing, when it cannot be read.
  virtual bool ReadDirectory(const std::string& path);
  void ScrollToCursor();
  void ScrollToSelection();
  int InnerWidth() const;
  int ListRows() const;
  bool IsList() const;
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
  std::u32string text_;
  int cursor_ = 0;
  int anchor_ = 0;  // the other end of the selection; == cursor_ when none
  int scroll_ = 0;
  bool value_ = false;
  std::vector<std::string> entries_;
  std::vector<std::string> entryPaths_;
  int listIndex_ = -1;
  int topIndex_ = 0;
  std::string path_;
  std::string pattern_ = "*.*";
  EntryReader reader_;
  std::vector<Drive> drives_;
  int tabIndex_;
  std::optional<FilledValue> filled_;
};

}  // namespace forms
