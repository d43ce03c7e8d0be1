#pragma once
// The file system as the file dialog and the data writers see it. Paths use
// "/" where DOS wrote "\", and the root "/" plays the part of a drive root
// such as C:\. Every operation returns its result; failures carry the reason.

#include <string>
#include <string_view>
#include <vector>

#include "system/status.h"

namespace sys {

// The current directory, absolute, as the system reports it.
Result<std::string> CurrentDirectory();

// Makes `path` the current directory.
Status ChangeDirectory(const std::string& path);

// `name` appended to `directory` with one "/" between them, none added when
// `directory` already ends in one ("/" + "A.KVI" gives "/A.KVI").
std::string JoinPath(std::string_view directory, std::string_view name);

// The directory that holds `path` (lexically; "/" stays "/"). Trailing "/"s are ignored.
std::string ParentDirectory(std::string_view path);

// Where choosing `entry` of a directory list of `directory` leads: ".." to the
// parent, "." nowhere, any other name to that subdirectory.
std::string EnterDirectory(std::string_view directory, std::string_view entry);

// A "drive": a file-system root offered in the drive list (fields in the
// order of the forms facility's own drive entries, for easy hand-over).
struct Drive {
  std::string label;  // what the drive list shows: "/", "~", or the medium's name
  std::string path;   // the absolute directory it stands for, e.g. "/" or "/home/ana"
  bool operator==(const Drive&) const = default;
};

// The drives: "/" always; the home directory ($HOME, symbolic links resolved
// so that it compares with CurrentDirectory) as "~" when it is a directory
// other than "/"; then each medium mounted under /media/$USER or
// /run/media/$USER, the removable disks of this system, by its own name.
std::vector<Drive> ListDrives();

// The drive holding `path`: the one whose path is the longest leading part of
// it, whole names only; drives[0] when none is (the list must not be empty).
Drive DriveOf(std::string_view path, const std::vector<Drive>& drives);

// The drive of the current directory among ListDrives().
Result<Drive> CurrentDrive();

// Where the directory list starts on `drive`: `currentDirectory` when that
// lies on this drive, else the drive's own path.
std::string DriveStartDirectory(const Drive& drive, std::string_view currentDirectory,
                                const std::vector<Drive>& drives);

// Ok when the drive's path can be listed; else why not (a medium gone, no permission).
Status CheckDriveReadable(const Drive& drive);

// Names of the files in `directory` (regular files, also through symbolic
// links) that match `patterns` (see MatchesPatternList), sorted without regard
// to case. Hidden names (starting with '.') only for patterns starting with '.'.
Result<std::vector<std::string>> ListFiles(const std::string& directory, std::string_view patterns);

// Names of the subdirectories of `directory` (also through symbolic links),
// sorted without regard to case, hidden ones left out, preceded by ".." in
// every directory but "/", as DOS lists them.
Result<std::vector<std::string>> ListDirectories(const std::string& directory);

// True when `path` names an existing file (anything reachable that is not a directory).
bool FileExists(const std::string& path);

// True when `path` names an existing directory.
bool DirectoryExists(const std::string& path);

// Deletes the file `path`; a missing file is an error with code() ENOENT.
Status DeleteFile(const std::string& path);

}  // namespace sys
