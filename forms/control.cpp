#include "forms/control.h"

#include <algorithm>

#include "forms/control_kinds.h"
#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

namespace {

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
  return std::make_unique<LabelControl>(window, std::move(design), sequence);
}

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
      value_(design_.selected),
      tabIndex_(design_.tabIndex < 0 ? sequence : design_.tabIndex) {}

void Control::Move(int row, int col, int height, int width) {
  row_ = row;
  col_ = col;
  height_ = std::max(1, height);
  width_ = std::max(1, width);
  ScrollToCursor();
  ScrollToSelection();
}

// Hiding or disabling the focused control (or the frame it sits in) moves
// the focus on, so keys never go to a control the user cannot see.
void Control::SetVisible(bool v) {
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
  return frame == nullptr || frame == this || frame->ShownOnScreen();
}

bool Control::Usable() const {
  if (!visible_ || !enabled_) return false;
  if (design_.container.empty()) return true;
  const Control* frame = window_->Find(design_.container);
  return frame == nullptr || frame == this || frame->Usable();
}

void Control::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  parsed_ = ParseCaption(caption_);
}

Colour Control::TextColour() const { return Usable() ? fg_ : theme::kDisabled; }

bool Control::IsList() const {
  switch (design_.kind) {
    case ControlKind::kListBox:
    case ControlKind::kFileList:
    case ControlKind::kDirList:
    case ControlKind::kDriveList:
      return true;
    default:
      return false;
  }
}

std::string Control::Text() const {
  if (IsList()) return List(listIndex_);
  return EncodeUtf8(text_);
}

void Control::SetText(std::string_view text) {
  std::u32string t = DecodeUtf8(text);
  if (t == text_) return;
  text_ = std::move(t);
  cursor_ = anchor_ = std::min<int>(cursor_, static_cast<int>(text_.size()));
  // A shorter text must not stay scrolled out of sight.
  scroll_ = 0;
  ScrollToCursor();
  window_->FireChange(*this);
}

void Control::SetCursor(int pos) {
  cursor_ = anchor_ = std::clamp(pos, 0, static_cast<int>(text_.size()));
  ScrollToCursor();
}

void Control::SelectAll() {
  anchor_ = 0;
  cursor_ = static_cast<int>(text_.size());
  ScrollToCursor();
}

void Control::SetValue(bool v) {
  if (v == value_) return;
  value_ = v;
  if (v) window_->SelectOption(*this);
}

void Control::AddItem(std::string entry) {
  entries_.push_back(std::move(entry));
  entryPaths_.push_back({});
}

void Control::Clear() {
  entries_.clear();
  entryPaths_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
}

std::string Control::List(int i) const {
  if (i < 0 || i >= ListCount()) return {};
  return entries_[i];
}

void Control::SetListIndex(int i) {
  if (i < -1 || i >= ListCount() || i == listIndex_) return;
  listIndex_ = i;
  ScrollToSelection();
  if (design_.kind == ControlKind::kDriveList && i >= 0 && i < static_cast<int>(drives_.size())) {
    path_ = drives_[i].path;
    window_->FireChange(*this);
  }
}

bool Control::SetPath(const std::string& path) {
  std::string before = path_;
  if (!ReadDirectory(path)) return false;
  if (path_ != before && design_.kind == ControlKind::kDirList) window_->FireChange(*this);
  return true;
}

void Control::SetPattern(std::string pattern) {
  pattern_ = std::move(pattern);
  if (!path_.empty() && !ReadDirectory(path_)) Clear();
}

bool Control::ReadDirectory(const std::string&) { return false; }

std::string Control::ListPath(int i) const {
  if (i < 0 || i >= static_cast<int>(entryPaths_.size())) return {};
  return entryPaths_[i];
}

void Control::SetDrives(std::vector<Drive> drives) {
  if (drives.empty()) return;
  drives_ = std::move(drives);
  entries_.clear();
  entryPaths_.clear();
  for (const Drive& d : drives_) {
    entries_.push_back(d.label);
    entryPaths_.push_back(d.path);
  }
  listIndex_ = 0;
  topIndex_ = 0;
  path_ = drives_[0].path;
}

int Control::DriveOf(const std::string& path) const {
  int best = -1;
  size_t bestLength = 0;
  for (size_t i = 0; i < drives_.size(); ++i) {
    std::string root = drives_[i].root.empty() ? drives_[i].path : drives_[i].root;
    if (root.size() > 1 && root.back() == '/') root.pop_back();
    bool holds = path == root || root == "/" ||
                 (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                  path[root.size()] == '/');
    if (holds && (best < 0 || root.size() > bestLength)) {
      best = static_cast<int>(i);
      bestLength = root.size();
    }
  }
  return best;
}

bool Control::TakesFocus() const { return Focusable() && Usable(); }

void Control::SetFocus() { window_->SetFocus(*this); }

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

int Control::InnerWidth() const { return height_ >= 3 ? std::max(1, width_ - 2) : width_; }

int Control::ListRows() const { return design_.kind == ControlKind::kDriveList ? 1 : height_; }

void Control::ScrollToCursor() {
  if (design_.kind != ControlKind::kTextBox) return;
  int w = InnerWidth();
  // One cell is kept for the cursor after the last character.
  if (cursor_ < scroll_) scroll_ = cursor_;
  if (cursor_ > scroll_ + w - 1) scroll_ = cursor_ - (w - 1);
  scroll_ = std::max(0, std::min(scroll_, static_cast<int>(text_.size())));
}

void Control::ScrollToSelection() {
  if (!IsList()) return;
  int rows = ListRows();
  if (listIndex_ >= 0) {
    if (listIndex_ < topIndex_) topIndex_ = listIndex_;
    if (listIndex_ >= topIndex_ + rows) topIndex_ = listIndex_ - rows + 1;
  }
  topIndex_ = std::max(0, std::min(topIndex_, std::max(0, ListCount() - rows)));
}

bool Control::CursorCell(int*, int*) const { return false; }

Next Control::HandleKey(const Key&) { return Next::Stay(); }

void Control::ClickAt(int, int) {}

}  // namespace forms
