#pragma once
// The file dialog's lists: the files of a directory that match a pattern,
// the directory tree down to the current directory, and the drives. Their
// entries come from the EntryReader the program hands in; here the paths
// are only taken apart and put together, never looked up on the disk.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/list_box.h"

namespace forms {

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

// A list of a directory's entries: the file list and the directory list.
// Path() is the directory shown, Pattern() the file list's pattern, both
// handed to the EntryReader. SetPath returns false (and changes nothing)
// when the reader cannot read the directory or none was given.
class DirectoryListControl : public ListControl {
 public:
  using ListControl::ListControl;
  const std::string& Path() const { return path_; }
  virtual bool SetPath(const std::string& path);
  const std::string& Pattern() const { return pattern_; }
  void SetPattern(std::string pattern);
  void SetEntryReader(EntryReader reader) { reader_ = std::move(reader); }
  // The full path of entry i ("" outside the list).
  std::string ListPath(int i) const;
  void Clear() override;

 protected:
  // Reads `path` (normalised, relative to Path()) into the entries; false,
  // changing nothing, when it cannot be read.
  virtual bool ReadDirectory(const std::string& path) = 0;
  // The names the reader gives for `dir`, std::nullopt when none.
  std::optional<std::vector<std::string>> Read(const std::string& dir,
                                               const std::string& pattern) const;

  std::vector<std::string> entryPaths_;  // beside entries_
  std::string path_;
  std::string pattern_ = "*.*";
  EntryReader reader_;
};

class FileListControl final : public DirectoryListControl {
 public:
  using DirectoryListControl::DirectoryListControl;

 protected:
  bool ReadDirectory(const std::string& path) override;
};

// The directory list: the ancestors from the root down to the current
// directory (an absolute path, taken lexically: "a/../b" is "b"), then its
// subdirectories. A new current directory fires Change; a click on the
// highlighted entry opens it.
class DirListControl final : public DirectoryListControl {
 public:
  using DirectoryListControl::DirectoryListControl;
  bool SetPath(const std::string& path) override;
  Next ClickAt(int row, int col) override;

 protected:
  bool ReadDirectory(const std::string& path) override;
};

// The drive list: one row, the roots the user may start from; each click
// steps to the next one, and a new choice fires Change.
class DriveListControl final : public ListControl {
 public:
  using ListControl::ListControl;
  void Draw(ScreenBuffer& screen, bool focused) const override;
  // The roots offered (the first one chosen); Path() is the chosen one's.
  void SetDrives(std::vector<Drive> drives);
  const std::vector<Drive>& Drives() const { return drives_; }
  const std::string& Path() const { return path_; }
  // The entry whose root holds `path` (the longest such root), -1 when none.
  int DriveOf(const std::string& path) const;
  void SetListIndex(int i) override;
  Next ClickAt(int row, int col) override;

 protected:
  void Choose(int i) override { SetListIndex(i); }  // the choice tells itself through Change
  int ListRows() const override { return 1; }
  int EntryWidth() const override { return width_ - 2; }

 private:
  std::vector<Drive> drives_;
  std::string path_;
};

}  // namespace forms
