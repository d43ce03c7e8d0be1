/*
 * Builds control designs, makes the matching control from each, and holds the behaviour the kinds
 * share. Place and usability are worked out on demand: a control finds its container by name
 * through the window and asks it the same question, so a frame that is moved, hidden or disabled
 * takes its children along. A key enters through TakeKey, passes the window's KeyDown handlers and
 * ends in the kind's HandleKey, which does nothing unless the kind overrides it.
 */
#include "forms/control.h"

#include <algorithm>

#include "forms/control_kinds.h"
#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

namespace {

// Sets only what is passed in; the other fields keep the defaults of ControlDesign until a chained
// modifier changes them.
ControlDesign Make(ControlKind kind, std::string name, int row, int col, int height, int width,
                   std::string caption) {
  ControlDesign s;
  s.kind = kind;
  s.name = std::move(name);
  s.row = row;
  s.col = col;
  s.height = height;
  s.width = width;
  s.caption = std::move(caption);
  return s;
}

}  // namespace

ControlDesign Label(std::string name, int row, int col, int height, int width,
                    std::string caption) {
  return Make(ControlKind::kLabel, std::move(name), row, col, height, width, std::move(caption));
}
ControlDesign TextBox(std::string name, int row, int col, int height, int width) {
  return Make(ControlKind::kTextBox, std::move(name), row, col, height, width, "");
}
ControlDesign Button(std::string name, int row, int col, int height, int width,
                     std::string caption) {
  return Make(ControlKind::kButton, std::move(name), row, col, height, width, std::move(caption));
}
ControlDesign Option(std::string name, int index, int row, int col, int height, int width,
                     std::string caption) {
  ControlDesign s =
      Make(ControlKind::kOption, std::move(name), row, col, height, width, std::move(caption));
  s.index = index;
  return s;
}
ControlDesign Frame(std::string name, int row, int col, int height, int width,
                    std::string caption) {
  ControlDesign s =
      Make(ControlKind::kFrame, std::move(name), row, col, height, width, std::move(caption));
  // Replaces the black default; a chained Colours call comes later and so still wins.
  s.bg = Colour::kBlue;
  return s;
}
ControlDesign ListBox(std::string name, int row, int col, int height, int width) {
  return Make(ControlKind::kListBox, std::move(name), row, col, height, width, "");
}
ControlDesign FileList(std::string name, int row, int col, int height, int width) {
  return Make(ControlKind::kFileList, std::move(name), row, col, height, width, "");
}
ControlDesign DirList(std::string name, int row, int col, int height, int width) {
  return Make(ControlKind::kDirList, std::move(name), row, col, height, width, "");
}
ControlDesign DriveList(std::string name, int row, int col, int height, int width) {
  return Make(ControlKind::kDriveList, std::move(name), row, col, height, width, "");
}

std::unique_ptr<Control> Control::Make(Window* window, ControlDesign design, int sequence) {
  switch (design.kind) {
    case ControlKind::kLabel:
      return std::make_unique<LabelControl>(window, std::move(design), sequence);
    case ControlKind::kFrame:
      return std::make_unique<FrameControl>(window, std::move(design), sequence);
    case ControlKind::kTextBox:
      return std::make_unique<TextBoxControl>(window, std::move(design), sequence);
    case ControlKind::kButton:
      return std::make_unique<ButtonControl>(window, std::move(design), sequence);
    case ControlKind::kOption:
      return std::make_unique<OptionControl>(window, std::move(design), sequence);
    case ControlKind::kListBox:
      return std::make_unique<ListControl>(window, std::move(design), sequence);
    case ControlKind::kFileList:
      return std::make_unique<FileListControl>(window, std::move(design), sequence);
    case ControlKind::kDirList:
      return std::make_unique<DirListControl>(window, std::move(design), sequence);
    case ControlKind::kDriveList:
      return std::make_unique<DriveListControl>(window, std::move(design), sequence);
  }
  // Reached only when kind holds a value outside the enumerators; the caller then still gets a
  // control and not a null pointer.
  return std::make_unique<LabelControl>(window, std::move(design), sequence);
}

// `design` is moved into design_ first, so the later members must read design_ and never the
// parameter. Members are initialised in the order the class declares them, which is why caption_
// has to stay declared before parsed_. A height or width below 1 becomes 1, and a negative
// tabIndex falls back to the sequence number.
Control::Control(Window* window, ControlDesign design, int sequence)
    : window_(window),
      design_(std::move(design)),
      sequence_(sequence),
      row_(design_.row),
      col_(design_.col),
      height_(std::max(1, design_.height)),
      width_(std::max(1, design_.width)),
      visible_(design_.visible),
      enabled_(design_.enabled),
      caption_(design_.caption),
      parsed_(ParseCaption(caption_)),
      fg_(design_.fg),
      bg_(design_.bg),
      tabIndex_(design_.tabIndex < 0 ? sequence : design_.tabIndex) {}

void Control::Move(int row, int col, int height, int width) {
  row_ = row;
  col_ = col;
  height_ = std::max(1, height);
  width_ = std::max(1, width);
  // Comes last, so that a kind's override already sees the new size.
  Resized();
}

// Hiding or disabling the focused control (or the frame it sits in) moves
// the focus on, so keys never go to a control the user cannot see.
void Control::SetVisible(bool v) {
  // The flag has to change before the test below: TakesFocus of the focused control reads it,
  // directly or by way of its frame.
  visible_ = v;
  if (!v && window_->Focused() && !window_->Focused()->TakesFocus()) window_->FocusFirst();
}

void Control::SetEnabled(bool e) {
  enabled_ = e;
  if (!e && window_->Focused() && !window_->Focused()->TakesFocus()) window_->FocusFirst();
}

bool Control::ShownOnScreen() const {
  if (!visible_) return false;
  if (design_.container.empty()) return true;
  const Control* frame = window_->Find(design_.container);
  // A container name that finds nothing counts as the window itself. The test against `this` keeps
  // a control that names itself as its container from calling itself forever.
  return frame == nullptr || frame == this || frame->ShownOnScreen();
}

// Climbs the containers as ShownOnScreen does but also needs each one enabled, so disabling a
// frame greys its children and keeps them from taking the focus while their own enabled_ stays
// true.
bool Control::Usable() const {
  if (!visible_ || !enabled_) return false;
  if (design_.container.empty()) return true;
  const Control* frame = window_->Find(design_.container);
  return frame == nullptr || frame == this || frame->Usable();
}

void Control::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  // parsed_ must follow every change of caption_, since drawing and the access key read parsed_
  // only.
  parsed_ = ParseCaption(caption_);
}

Colour Control::TextColour() const { return Usable() ? fg_ : theme::kDisabled; }

bool Control::TakesFocus() const { return Focusable() && Usable(); }

void Control::SetFocus() { window_->SetFocus(*this); }

// Adds up the offsets from the window's client origin inwards. With the origin at (2, 5), a frame
// at (3, 10) and a button at (1, 2) inside it, the frame lies at (5, 15) and the button at (6,
// 17). The size is the control's own and is not clipped to the frame.
Rect Control::ScreenRect() const {
  int r = window_->ClientRow() + row_, c = window_->ClientCol() + col_;
  if (!design_.container.empty()) {
    const Control* frame = window_->Find(design_.container);
    if (frame && frame != this) {
      Rect f = frame->ScreenRect();
      r = f.row + row_;
      c = f.col + col_;
    }
  }
  return {r, c, height_, width_};
}

bool Control::CursorCell(int*, int*) const { return false; }

void Control::EnterFocus(FocusEntry, bool) {}

void Control::Pressed() {
  if (TakesFocus()) SetFocus();
}

Next Control::TakeKey(const Key& key) {
  KeyArgs args = KeyArgs::Of(key);
  // The handlers come before the kind's own action. If they ask for anything but Stay, or the code
  // in args is 0 afterwards, the key ends here and HandleKey never sees it.
  Next n = window_->FireKeyDown(*this, args);
  // Kinds other than text boxes see KeyDown (a list may take a key of its
  // own) but no KeyUp.
  if (!n.IsStay() || args.code == 0) return n;
  return HandleKey(key);
}

Next Control::HandleKey(const Key&) { return Next::Stay(); }

Next Control::ClickAt(int, int) { return Next::Stay(); }

}  // namespace forms
