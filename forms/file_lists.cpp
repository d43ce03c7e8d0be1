/*
 * Fills the file, directory and drive lists and keeps the path each stands for. A directory is
 * normalised, read through the EntryReader and only then put in place of the old entries, so a
 * failed read leaves the list as it was. entries_ holds what is shown and entryPaths_ the full
 * path at the same index, so the two must grow and be cleared together. The directory and drive
 * lists store their new path before firing Change, so a handler reads the new one.
 */
#include "forms/file_lists.h"

#include <algorithm>
#include <filesystem>

#include "forms/theme.h"
#include "forms/window.h"

namespace forms {

namespace {

namespace fs = std::filesystem;

// `path` (absolute, or relative to `base`) without "." and ".." steps or a
// trailing "/".
std::string Normalised(const std::string& path, const std::string& base) {
  fs::path p(path);
  // With base "/usr/lib", ".." becomes "/usr/lib/..", which normalises to "/usr/"; the loop below
  // then drops the last slash but leaves a bare "/" alone.
  if (p.is_relative()) p = fs::path(base.empty() ? "/" : base) / p;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

bool DirectoryListControl::SetPath(const std::string& path) { return ReadDirectory(path); }

void DirectoryListControl::SetPattern(std::string pattern) {
  pattern_ = std::move(pattern);
  // An empty path_ means no directory has been read yet, so the pattern just waits for SetPath.
  // When the reading fails, the entries of the old pattern are cleared, as they no longer match
  // pattern_.
  if (!path_.empty() && !ReadDirectory(path_)) Clear();
}

std::string DirectoryListControl::ListPath(int i) const {
  if (i < 0 || i >= static_cast<int>(entryPaths_.size())) return {};
  return entryPaths_[i];
}

void DirectoryListControl::Clear() {
  ListControl::Clear();
  entryPaths_.clear();
}

std::optional<std::vector<std::string>> DirectoryListControl::Read(
    const std::string& dir, const std::string& pattern) const {
  if (!reader_) return std::nullopt;
  return reader_(dir, pattern);
}

bool FileListControl::ReadDirectory(const std::string& path) {
  std::string dir = Normalised(path, path_);
  std::optional<std::vector<std::string>> names = Read(dir, pattern_);
  if (!names) return false;
  Clear();
  path_ = dir;
  for (std::string& n : *names) {
    // The path is built before the name is moved away on the next line.
    entryPaths_.push_back((fs::path(dir) / n).string());
    entries_.push_back(std::move(n));
  }
  return true;
}

// Change fires only when the normalised path differs, so reopening the current directory refreshes
// the entries silently.
bool DirListControl::SetPath(const std::string& path) {
  std::string before = path_;
  if (!ReadDirectory(path)) return false;
  if (path_ != before) window_->FireChange(*this);
  return true;
}

bool DirListControl::ReadDirectory(const std::string& path) {
  std::string dir = Normalised(path, path_);
  std::optional<std::vector<std::string>> names = Read(dir, "");
  if (!names) return false;
  Clear();
  path_ = dir;
  // The ancestors from the root down to the current directory (each
  // indented one more), then its subdirectories; the tree shows the way up,
  // so a reader's "." and ".." entries are passed over.
  fs::path current(dir);
  std::vector<fs::path> chain;
  // parent_path of a root is the root itself, so without the break this loop would not end. For
  // "/usr/lib" the chain is "/usr/lib", "/usr", "/", and once reversed it is listed as "/", " usr"
  // and "  lib", with subdirectories indented by three.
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
  // Taken before the subdirectories are added, so the highlight falls on the current directory.
  listIndex_ = static_cast<int>(entries_.size()) - 1;
  for (const std::string& n : *names) {
    if (n == "." || n == "..") continue;
    entries_.push_back(std::string(depth, ' ') + n);
    entryPaths_.push_back((current / n).string());
  }
  ScrollToSelection();
  return true;
}

Next DirListControl::ClickAt(int row, int col) {
  // A click on the highlighted directory opens it.
  int i = EntryAt(row);
  if (i < 0 || i != listIndex_) return ListControl::ClickAt(row, col);
  SetFocus();
  SetPath(ListPath(i));
  return Next::Stay();
}

void DriveListControl::Draw(ScreenBuffer& screen, bool focused) const {
  ListControl::Draw(screen, focused);
  Rect r = ScreenRect();
  screen.PutText(r.row, r.col + width_ - 1, "↕", TextColour(), theme::kText.bg);
}

// An empty set is ignored and the old drives stay. The first drive is chosen directly, without
// firing Change.
void DriveListControl::SetDrives(std::vector<Drive> drives) {
  if (drives.empty()) return;
  drives_ = std::move(drives);
  entries_.clear();
  for (const Drive& d : drives_) entries_.push_back(d.label);
  listIndex_ = 0;
  topIndex_ = 0;
  path_ = drives_[0].path;
}

void DriveListControl::SetListIndex(int i) {
  // Choosing the same entry again stops here, so it fires no Change. An index of -1 is let through
  // but leaves path_ as it was.
  if (i < -1 || i >= ListCount() || i == listIndex_) return;
  ListControl::SetListIndex(i);
  if (i >= 0 && i < static_cast<int>(drives_.size())) {
    path_ = drives_[i].path;
    window_->FireChange(*this);
  }
}

// A root must match up to a "/" so that "/usr" holds "/usr/lib" but not "/usrlocal". With roots
// "/" and "/usr", "/usr/lib" gives the longer "/usr"; of equally long roots the first wins.
int DriveListControl::DriveOf(const std::string& path) const {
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

// The step wraps from the last root to the first, and from -1 it lands on 0. With a single root
// already chosen the index stays the same and nothing fires.
Next DriveListControl::ClickAt(int, int) {
  SetFocus();
  // One row: each click steps to the next root.
  if (ListCount() > 0) SetListIndex((listIndex_ + 1) % ListCount());
  return Next::Stay();
}

}  // namespace forms
