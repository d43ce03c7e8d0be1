#include "forms/control.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "forms/window.h"

namespace forms {
namespace fs = std::filesystem;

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

bool IsList(ControlKind k) {
  return k == ControlKind::kListBox || k == ControlKind::kFileList || k == ControlKind::kDirList ||
         k == ControlKind::kDriveList;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Glob(std::string_view p, std::string_view n) {
  // Iterative matcher with one back-tracking point per '*'.
  size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

std::vector<Drive> DefaultDrives() {
  std::vector<Drive> drives{{"/", "/", "/"}};
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (!ec) drives[0].path = cwd.string();  // the root's current directory
  if (const char* home = std::getenv("HOME"); home && *home && fs::is_directory(home, ec))
    drives.push_back({"~ (home)", home, home});
  return drives;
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

bool MatchPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  return Glob(Lower(pattern), Lower(name));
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
      fg_(design_.fg),
      bg_(design_.bg),
      value_(design_.selected),
      tabIndex_(design_.tabIndex < 0 ? sequence : design_.tabIndex) {
  if (design_.kind == ControlKind::kTextBox) {
    text_ = DecodeUtf8(design_.caption);
    caption_.clear();
  }
  if (design_.kind == ControlKind::kDriveList) {
    drives_ = DefaultDrives();
    for (const Drive& d : drives_) entries_.push_back(d.label);
    listIndex_ = 0;
    path_ = drives_[0].path;
  }
  if (design_.kind == ControlKind::kFileList || design_.kind == ControlKind::kDirList) {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    path_.assign(ec ? std::string("/") : cwd.native());
    Refill();
  }
}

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

char Control::AccessKey() const {
  for (size_t i = 0; i + 1 < caption_.size(); ++i) {
    if (caption_[i] == '&') {
      if (caption_[i + 1] == '&') {
        ++i;
        continue;
      }
      return static_cast<char>(std::toupper(static_cast<unsigned char>(caption_[i + 1])));
    }
  }
  return 0;
}

std::string Control::Text() const {
  if (IsList(design_.kind)) return List(listIndex_);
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
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec || !fs::is_directory(p, ec)) return false;
  fs::directory_iterator probe(p, ec);
  if (ec) return false;
  std::string s = p.string();
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  bool changed = s != path_;
  path_ = s;
  Refill();
  if (changed && design_.kind == ControlKind::kDirList) window_->FireChange(*this);
  return true;
}

void Control::SetPattern(std::string pattern) {
  pattern_ = std::move(pattern);
  Refill();
}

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

void Control::Refill() {
  if (design_.kind != ControlKind::kFileList && design_.kind != ControlKind::kDirList) return;
  entries_.clear();
  entryPaths_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (design_.kind == ControlKind::kFileList) {
      if (it->is_regular_file(typeEc) && MatchPattern(pattern_, name)) names.push_back(name);
    } else if (it->is_directory(typeEc) && !name.empty() && name[0] != '.') {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  if (design_.kind == ControlKind::kFileList) {
    for (auto& n : names) {
      entryPaths_.push_back((fs::path(path_) / n).string());
      entries_.push_back(std::move(n));
    }
    return;
  }
  // Directory list: the ancestors from the root down to the current
  // directory (each indented one more), then its subdirectories.
  fs::path current(path_);
  std::vector<fs::path> chain;
  for (fs::path p = current; !p.empty(); p = p.parent_path()) {
    chain.push_back(p);
    if (p == p.root_path()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const fs::path& p : chain) {
    std::string label = p == p.root_path() ? p.string() : p.filename().string();
    entries_.push_back(std::string(depth, ' ') + label);
    entryPaths_.push_back(p.string());
    ++depth;
  }
  listIndex_ = static_cast<int>(entries_.size()) - 1;
  for (const auto& n : names) {
    entries_.push_back(std::string(depth, ' ') + n);
    entryPaths_.push_back((current / n).string());
  }
  ScrollToSelection();
}

bool Control::TakesFocus() const {
  switch (design_.kind) {
    case ControlKind::kLabel:
    case ControlKind::kFrame:
      return false;
    default:
      return Usable();
  }
}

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
  if (!IsList(design_.kind)) return;
  int rows = ListRows();
  if (listIndex_ >= 0) {
    if (listIndex_ < topIndex_) topIndex_ = listIndex_;
    if (listIndex_ >= topIndex_ + rows) topIndex_ = listIndex_ - rows + 1;
  }
  topIndex_ = std::max(0, std::min(topIndex_, std::max(0, ListCount() - rows)));
}

bool Control::CursorCell(int* row, int* col) const {
  Rect r = ScreenRect();
  switch (design_.kind) {
    case ControlKind::kTextBox:
      *row = height_ >= 3 ? r.row + height_ / 2 : r.row;
      *col = (height_ >= 3 ? r.col + 1 : r.col) + (cursor_ - scroll_);
      return true;
    case ControlKind::kOption:
      *row = r.row;
      *col = r.col + 1;
      return true;
    default:
      return false;
  }
}

void Control::Draw(ScreenBuffer& screen, bool focused) const {
  Rect r = ScreenRect();
  bool usable = Usable();
  Colour fg = usable ? fg_ : Colour::kDarkGrey;
  switch (design_.kind) {
    case ControlKind::kLabel: {
      screen.Fill(r, U' ', fg_, bg_);
      // Caption words flow over the label's rows; each row aligned.
      std::vector<std::u32string> lines;
      std::u32string text = DecodeUtf8(caption_);
      if (height_ == 1 || static_cast<int>(text.size()) <= width_) {
        lines.push_back(text);
      } else {
        std::u32string line;
        size_t i = 0;
        while (i < text.size()) {
          size_t j = text.find(U' ', i + 1);
          if (j == std::u32string::npos) j = text.size();
          std::u32string word = text.substr(i, j - i);
          if (!line.empty() && static_cast<int>(line.size() + word.size()) > width_) {
            lines.push_back(line);
            if (!word.empty() && word[0] == U' ') word.erase(0, 1);
            line.clear();
          }
          line += word;
          i = j;
        }
        if (!line.empty()) lines.push_back(line);
      }
      for (int k = 0; k < height_ && k < static_cast<int>(lines.size()); ++k) {
        const std::u32string& l = lines[k];
        int len = std::min<int>(static_cast<int>(l.size()), width_);
        int off = design_.align == Align::kCentre  ? (width_ - len) / 2
                  : design_.align == Align::kRight ? width_ - len
                                                   : 0;
        for (int j = 0; j < len; ++j) screen.Put(r.row + k, r.col + off + j, l[j], fg_, bg_);
      }
      break;
    }
    case ControlKind::kTextBox: {
      screen.Fill(r, U' ', fg, Colour::kBlack);
      int textRow = r.row, textCol = r.col;
      if (height_ >= 3) {
        screen.Box(r, focused ? Colour::kWhite : fg, Colour::kBlack);
        textRow = r.row + height_ / 2;
        textCol = r.col + 1;
      }
      int w = InnerWidth();
      for (int j = 0; j < w && scroll_ + j < static_cast<int>(text_.size()); ++j) {
        int i = scroll_ + j;
        bool selected = focused && i >= SelStart() && i < SelStart() + SelLength();
        screen.Put(textRow, textCol + j, text_[i], selected ? Colour::kBlack : fg,
                   selected ? Colour::kLightGrey : Colour::kBlack);
      }
      break;
    }
    case ControlKind::kButton: {
      Colour border = !usable ? Colour::kDarkGrey : design_.isDefault ? Colour::kWhite : fg;
      screen.Fill(r, U' ', fg, Colour::kBlack);
      if (height_ >= 3) screen.Box(r, border, Colour::kBlack);
      std::u32string cap;
      int accessAt = -1;
      std::u32string raw = DecodeUtf8(caption_);
      for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == U'&' && i + 1 < raw.size()) {
          if (raw[i + 1] != U'&' && accessAt < 0) accessAt = static_cast<int>(cap.size());
          ++i;
        }
        cap += raw[i];
      }
      int inner = height_ >= 3 ? width_ - 2 : width_;
      int len = std::min<int>(static_cast<int>(cap.size()), inner);
      int row = r.row + height_ / 2;
      int col = r.col + (height_ >= 3 ? 1 : 0) + (inner - len) / 2;
      Colour textBg = focused ? Colour::kLightGrey : Colour::kBlack;
      Colour textFg = focused ? Colour::kBlack : fg;
      for (int j = 0; j < len; ++j) {
        Colour f = (j == accessAt && usable) ? (focused ? Colour::kRed : Colour::kYellow) : textFg;
        screen.Put(row, col + j, cap[j], f, textBg);
      }
      break;
    }
    case ControlKind::kOption: {
      screen.Fill(r, U' ', fg_, bg_);
      screen.PutText(r.row, r.col, value_ ? "(•)" : "( )", fg, bg_);
      std::string cap;
      for (size_t i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == '&' && i + 1 < caption_.size()) ++i;
        cap += caption_[i];
      }
      Colour cf = focused ? Colour::kBlack : fg;
      Colour cb = focused ? Colour::kLightGrey : bg_;
      if (!cap.empty()) screen.PutText(r.row, r.col + 4, cap, cf, cb, std::max(0, width_ - 4));
      break;
    }
    case ControlKind::kFrame: {
      screen.Fill(r, U' ', fg_, Colour::kBlack);
      screen.Box(r, fg, bg_);
      if (!caption_.empty())
        screen.PutText(r.row, r.col + 2, " " + caption_ + " ", fg, bg_, std::max(0, width_ - 4));
      break;
    }
    case ControlKind::kListBox:
    case ControlKind::kFileList:
    case ControlKind::kDirList:
    case ControlKind::kDriveList: {
      screen.Fill(r, U' ', fg, Colour::kBlack);
      int rows = ListRows();
      int textWidth = design_.kind == ControlKind::kDriveList ? width_ - 2 : width_;
      for (int k = 0; k < rows && topIndex_ + k < ListCount(); ++k) {
        int i = topIndex_ + k;
        bool sel = i == listIndex_;
        Colour f = sel ? (focused ? Colour::kBlack : Colour::kWhite) : fg;
        Colour b = sel ? (focused ? Colour::kLightGrey : Colour::kBlue) : Colour::kBlack;
        if (sel) screen.Fill({r.row + k, r.col, 1, textWidth}, U' ', f, b);
        screen.PutText(r.row + k, r.col, entries_[i], f, b, textWidth);
      }
      if (design_.kind == ControlKind::kDriveList) {
        screen.PutText(r.row, r.col + width_ - 1, "↕", fg, Colour::kBlack);
      } else if (ListCount() > rows) {
        // A scroll mark in the last column says there is more above or below.
        if (topIndex_ > 0) screen.Put(r.row, r.col + width_ - 1, U'↑', fg, Colour::kBlack);
        if (topIndex_ + rows < ListCount())
          screen.Put(r.row + rows - 1, r.col + width_ - 1, U'↓', fg, Colour::kBlack);
      }
      break;
    }
  }
}

bool Control::Edit(const Key& key) {
  if (design_.kind != ControlKind::kTextBox || key.alt || key.ctrl) return false;
  std::u32string before = text_;
  int n = static_cast<int>(text_.size());
  int from = SelStart(), length = SelLength();
  // Typing, Backspace and Delete take a selection away first.
  auto takeSelection = [&] {
    text_.erase(from, length);
    cursor_ = anchor_ = from;
  };
  bool used = true;
  if (key.ch >= 32 && key.ch != 127) {
    if (length > 0) takeSelection();
    text_.insert(text_.begin() + cursor_, key.ch);
    anchor_ = ++cursor_;
  } else if (key.ch == 0) {
    switch (key.code) {
      case kKeyBackspace:
        if (length > 0)
          takeSelection();
        else if (cursor_ > 0)
          text_.erase(anchor_ = --cursor_, 1);
        break;
      case kKeyDelete:
        if (length > 0)
          takeSelection();
        else if (cursor_ < n)
          text_.erase(cursor_, 1);
        break;
      case kKeyLeft:
        cursor_ = anchor_ = length > 0 ? from : std::max(0, cursor_ - 1);
        break;
      case kKeyRight:
        cursor_ = anchor_ = length > 0 ? from + length : std::min(n, cursor_ + 1);
        break;
      case kKeyHome:
        cursor_ = anchor_ = 0;
        break;
      case kKeyEnd:
        cursor_ = anchor_ = n;
        break;
      case kKeyUp:
      case kKeyDown:
        anchor_ = cursor_;  // a one-line box has nowhere to go; the selection goes
        break;
      default:
        used = false;
        break;
    }
  } else {
    used = false;
  }
  ScrollToCursor();
  if (text_ != before) window_->FireChange(*this);
  return used;
}

bool Control::MoveInList(const Key& key) {
  if (!IsList(design_.kind) || key.alt || key.ctrl || ListCount() == 0) return false;
  int rows = ListRows();
  int i = listIndex_;
  switch (key.code) {
    case kKeyUp:
      i = i <= 0 ? 0 : i - 1;
      break;
    case kKeyDown:
      i = i < 0 ? 0 : std::min(ListCount() - 1, i + 1);
      break;
    case kKeyPageUp:
      i = std::max(0, i - rows);
      break;
    case kKeyPageDown:
      i = std::min(ListCount() - 1, std::max(0, i) + rows);
      break;
    case kKeyHome:
      i = 0;
      break;
    case kKeyEnd:
      i = ListCount() - 1;
      break;
    default:
      return false;
  }
  if (i != listIndex_) {
    SetListIndex(i);
    if (design_.kind != ControlKind::kDriveList) window_->FireClick(*this);
  }
  return true;
}

void Control::ClickAt(int row, int col) {
  Rect r = ScreenRect();
  if (design_.kind == ControlKind::kTextBox) {
    int startCol = height_ >= 3 ? r.col + 1 : r.col;
    SetCursor(scroll_ + (col - startCol));
    return;
  }
  if (design_.kind == ControlKind::kDriveList) {
    // One row: each click steps to the next root.
    if (ListCount() > 0) SetListIndex((listIndex_ + 1) % ListCount());
    return;
  }
  if (!IsList(design_.kind)) return;
  int i = topIndex_ + (row - r.row);
  if (i < 0 || i >= ListCount()) return;
  if (design_.kind == ControlKind::kDirList && i == listIndex_) {
    // A click on the highlighted directory opens it.
    SetPath(entryPaths_[i]);
    return;
  }
  SetListIndex(i);
  window_->FireClick(*this);
}

}  // namespace forms
