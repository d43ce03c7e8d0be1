// The file dialog's lists: the files of a directory that match a pattern,
// the directory tree down to the current directory, and the drives. Their
// entries come from the EntryReader the program hands in; here the paths
// are only taken apart and put together, never looked up on the disk.

#include <algorithm>
#include <filesystem>

#include "forms/control_kinds.h"
#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

namespace {

namespace fs = std::filesystem;

// `path` (absolute, or relative to `base`) without "." and ".." steps or a
// trailing "/".
std::string Normalised(const std::string& path, const std::string& base) {
  fs::path p(path);
  if (p.is_relative()) p = fs::path(base.empty() ? "/" : base) / p;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

bool FileListControl::ReadDirectory(const std::string& path) {
  if (!reader_) return false;
  std::string dir = Normalised(path, path_);
  std::optional<std::vector<std::string>> names = reader_(dir, pattern_);
  if (!names) return false;
  Clear();
  path_ = dir;
  for (std::string& n : *names) {
    entryPaths_.push_back((fs::path(dir) / n).string());
    entries_.push_back(std::move(n));
  }
  return true;
}

bool DirListControl::ReadDirectory(const std::string& path) {
  if (!reader_) return false;
  std::string dir = Normalised(path, path_);
  std::optional<std::vector<std::string>> names = reader_(dir, "");
  if (!names) return false;
  Clear();
  path_ = dir;
  // The ancestors from the root down to the current directory (each
  // indented one more), then its subdirectories; the tree shows the way up,
  // so a reader's "." and ".." entries are passed over.
  fs::path current(dir);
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
  for (const std::string& n : *names) {
    if (n == "." || n == "..") continue;
    entries_.push_back(std::string(depth, ' ') + n);
    entryPaths_.push_back((current / n).string());
  }
  ScrollToSelection();
  return true;
}

void DirListControl::ClickAt(int row, int col) {
  // A click on the highlighted directory opens it.
  int i = EntryAt(row);
  if (i >= 0 && i == listIndex_) {
    SetPath(entryPaths_[i]);
    return;
  }
  ListControl::ClickAt(row, col);
}

void DriveListControl::Draw(ScreenBuffer& screen, bool focused) const {
  ListControl::Draw(screen, focused);
  Rect r = ScreenRect();
  screen.PutText(r.row, r.col + width_ - 1, "↕", TextColour(), theme::kText.bg);
}

void DriveListControl::ClickAt(int, int) {
  // One row: each click steps to the next root.
  if (ListCount() > 0) SetListIndex((listIndex_ + 1) % ListCount());
}

}  // namespace forms
