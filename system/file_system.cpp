/*
 * Answers questions about folders, paths and files through POSIX calls, and presents parts of the
 * single directory tree as drives. Listings go through one directory reader that sorts its names;
 * the callers then filter them by pattern or drop hidden entries. The drive list starts with the
 * root, and a path belongs to the drive with the longest matching root. Path joining and parent
 * lookup work on the text alone, without looking at the disk. System call failures that are
 * reported carry errno in a Status.
 */
#include "system/file_system.h"

#include <dirent.h>
#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "system/dos_pattern.h"

namespace sys {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive order, ties broken by the bytes so that the order is total.
bool NameLess(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = Lower(a[i]), y = Lower(b[i]);
    // Compared as unsigned, so bytes above 127, as in UTF-8 names, sort after ASCII whether or not
    // char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Reached only when the names differ at most in case: "README" comes before "readme", whatever
  // order the directory gave them in.
  return a < b;
}

// A lone "/" survives: "/a//" becomes "/a", "//" becomes "/". The result is a view into the
// caller's text.
std::string_view WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

enum class EntryKind { kFile, kDirectory };

// Names in `directory` of the given kind (after following symbolic links);
// entries that vanish or cannot be examined are passed over.
Result<std::vector<std::string>> ReadEntries(const std::string& directory, EntryKind kind) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
  if (!dir)
    return Result<std::vector<std::string>>::Failed(
        Status::Error("cannot read " + directory, errno));
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    dirent* entry = readdir(dir.get());
    if (!entry) {
      if (errno != 0)
        return Result<std::vector<std::string>>::Failed(
            Status::Error("cannot read " + directory, errno));
      break;
    }
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    if (fstatat(dirfd(dir.get()), entry->d_name, &info, 0) != 0) continue;
    bool isDir = S_ISDIR(info.st_mode);
    // FIFOs, sockets and devices match neither kind, so they are never listed.
    if (kind == EntryKind::kDirectory ? isDir : S_ISREG(info.st_mode)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), NameLess);
  return Result<std::vector<std::string>>::Of(std::move(names));
}

// A prefix counts only at a component boundary: "/media/ab" is not under "/media/a". The root
// needs its own case because its slash is already its last character: in "/home" the next one is
// 'h'.
bool IsUnder(std::string_view path, std::string_view root) {
  if (root == "/") return !path.empty() && path.front() == '/';
  if (path.substr(0, root.size()) != root) return false;
  return path.size() == root.size() || path[root.size()] == '/';
}

std::string UserName() {
  const char* user = std::getenv("USER");
  if (user && *user) return user;
  passwd* pw = getpwuid(getuid());
  return pw && pw->pw_name ? pw->pw_name : "";
}

}  // namespace

Result<std::string> CurrentDirectory() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size())) {
      buffer.resize(buffer.find('\0'));
      return Result<std::string>::Of(buffer);
    }
    // Only a buffer that is too small is worth another try. Doubling from 256 bytes, the last
    // attempt is made with 2 MiB.
    if (errno != ERANGE || buffer.size() > (1u << 20))
      return Result<std::string>::Failed(Status::Error("cannot find the current directory", errno));
    buffer.resize(buffer.size() * 2);
  }
}

Status ChangeDirectory(const std::string& path) {
  if (chdir(path.c_str()) != 0) return Status::Error("cannot change to " + path, errno);
  return Status::Ok();
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string ParentDirectory(std::string_view path) {
  path = WithoutTrailingSlashes(path);
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  // Trims again for doubled separators: "/a//b" is cut to "/a/", then to "/a".
  return std::string(WithoutTrailingSlashes(path.substr(0, slash)));
}

std::string EnterDirectory(std::string_view directory, std::string_view entry) {
  if (entry == "..") return ParentDirectory(directory);
  if (entry == "." || entry.empty()) return std::string(WithoutTrailingSlashes(directory));
  return JoinPath(WithoutTrailingSlashes(directory), entry);
}

std::vector<Drive> ListDrives() {
  // The root is always present and first, so DriveOf has an entry to fall back on.
  std::vector<Drive> drives = {{"/", "/"}};
  const char* home = std::getenv("HOME");
  if (home && *home == '/') {
    // Links are resolved because getcwd reports a resolved path, and DriveOf compares text.
    // realpath allocates the result, hence free.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(home, nullptr), &std::free);
    if (real && std::string_view(real.get()) != "/" && DirectoryExists(real.get()))
      drives.push_back({"~", real.get()});
  }
  std::string user = UserName();
  if (!user.empty()) {
    for (const std::string& base : {"/media/" + user, "/run/media/" + user}) {
      auto media = ReadEntries(base, EntryKind::kDirectory);
      // A media folder that is absent or unreadable just adds no drives.
      if (!media.ok()) continue;
      for (const auto& name : media.value) drives.push_back({name, JoinPath(base, name)});
    }
  }
  return drives;
}

// `drives` must not be empty. With "/" and "/home/u", the path "/home/u/x" matches both, and
// length 7 beats 1.
Drive DriveOf(std::string_view path, const std::vector<Drive>& drives) {
  const Drive* best = &drives.front();
  size_t bestLength = 0;
  for (const auto& drive : drives) {
    if (IsUnder(path, drive.path) && drive.path.size() > bestLength) {
      best = &drive;
      bestLength = drive.path.size();
    }
  }
  return *best;
}

Result<Drive> CurrentDrive() {
  auto current = CurrentDirectory();
  if (!current.ok()) return Result<Drive>::Failed(current.status);
  return Result<Drive>::Of(DriveOf(current.value, ListDrives()));
}

std::string DriveStartDirectory(const Drive& drive, std::string_view currentDirectory,
                                const std::vector<Drive>& drives) {
  // A drive that already holds the current directory keeps it; another one starts at its root.
  if (DriveOf(currentDirectory, drives) == drive) return std::string(currentDirectory);
  return drive.path;
}

Status CheckDriveReadable(const Drive& drive) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(drive.path.c_str()));
  if (!dir) return Status::Error("cannot read " + drive.path, errno);
  return Status::Ok();
}

Result<std::vector<std::string>> ListFiles(const std::string& directory,
                                           std::string_view patterns) {
  auto files = ReadEntries(directory, EntryKind::kFile);
  if (!files.ok()) return files;
  std::erase_if(files.value,
                [&](const std::string& name) { return !MatchesPatternList(name, patterns); });
  return files;
}

Result<std::vector<std::string>> ListDirectories(const std::string& directory) {
  auto dirs = ReadEntries(directory, EntryKind::kDirectory);
  if (!dirs.ok()) return dirs;
  std::erase_if(dirs.value, [](const std::string& name) { return name.front() == '.'; });
  // Added after the sort and the hidden-name filter, which would have removed it.
  if (WithoutTrailingSlashes(directory) != "/") dirs.value.insert(dirs.value.begin(), "..");
  return dirs;
}

// Anything but a folder counts, even a FIFO that ListFiles leaves out. A dangling link or a failed
// stat gives false.
bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A symbolic link is itself removed, not the file it names.
Status DeleteFile(const std::string& path) {
  if (unlink(path.c_str()) != 0) return Status::Error("cannot delete " + path, errno);
  return Status::Ok();
}

}  // namespace sys
