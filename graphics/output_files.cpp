#include "graphics/output_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace graphics {
namespace {

DeviceStatus FromErrno(const std::string& path) {
  return DeviceStatus::Failed(path, std::strerror(errno));
}

int Digits(int n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// The frame number of `file` when it is a frame of `name` with `extension`.
bool FrameNumber(const std::string& file, const std::string& name, const std::string& extension,
                 int& digits, long& number) {
  const std::string prefix = name + "-";
  if (file.size() <= prefix.size() + extension.size() ||
      file.compare(0, prefix.size(), prefix) != 0 ||
      file.compare(file.size() - extension.size(), extension.size(), extension) != 0) {
    return false;
  }
  const std::string middle =
      file.substr(prefix.size(), file.size() - prefix.size() - extension.size());
  if (middle.size() > 9 || middle.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  digits = static_cast<int>(middle.size());
  number = std::strtol(middle.c_str(), nullptr, 10);
  return true;
}

// What an existing target that no file may replace is.
std::string NotAFileReason(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  const char* kind = S_ISFIFO(mode)   ? "a named pipe"
                     : S_ISSOCK(mode) ? "a socket"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                                      : "of an unknown kind";
  return std::string("not a regular file: ") + kind;
}

// Gives the file open as `fd` the mode of the file it replaces.
bool KeepMode(int fd, mode_t mode) { return mode == 0 || fchmod(fd, mode & 07777) == 0; }

}  // namespace

DeviceStatus FindReplaceTarget(const std::string& path, std::string& target, mode_t& mode) {
  target = path;
  mode = 0;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0) {
      // A new file (a dangling link's target is made).
      return errno == ENOENT ? DeviceStatus::Ok() : FromErrno(path);
    }
    if (S_ISREG(st.st_mode)) {
      if (access(target.c_str(), W_OK) != 0) return FromErrno(path);
      mode = st.st_mode;
      return DeviceStatus::Ok();
    }
    if (!S_ISLNK(st.st_mode)) return DeviceStatus::Failed(path, NotAFileReason(st.st_mode));
    char link[PATH_MAX];
    const ssize_t n = readlink(target.c_str(), link, sizeof link);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof link) {
      if (n >= 0) errno = ENAMETOOLONG;
      return FromErrno(path);
    }
    const std::string next(link, static_cast<std::size_t>(n));
    const std::size_t slash = target.find_last_of('/');
    target =
        next[0] == '/' || slash == std::string::npos ? next : target.substr(0, slash + 1) + next;
  }
  errno = ELOOP;
  return FromErrno(path);
}

DeviceStatus MakeFolders(const std::string& dir) {
  if (dir.empty()) return DeviceStatus::Failed(dir, "no folder named");
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    const std::string part = dir.substr(0, pos);
    struct stat st;
    if (stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return DeviceStatus::Failed(part, "not a folder");
      continue;
    }
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return FromErrno(part);
  }
  return DeviceStatus::Ok();
}

DeviceStatus PrepareFolder(const std::string& dir) {
  DeviceStatus status = MakeFolders(dir);
  if (!status.ok()) return status;
  // Permissions alone do not tell (a read-only file system, an
  // administrator): a file is made and removed again.
  std::string probe = dir + "/.write-test-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) return FromErrno(dir);
  close(fd);
  unlink(probe.c_str());
  return DeviceStatus::Ok();
}

DeviceStatus FinishTemporaryFile(std::FILE* file, const std::string& temp,
                                 const std::string& target, mode_t mode) {
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file) && KeepMode(fileno(file), mode);
  const int flushErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    errno = flushed ? errno : flushErrno;
    DeviceStatus status = FromErrno(target);
    std::remove(temp.c_str());
    return status;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    DeviceStatus status = FromErrno(target);
    std::remove(temp.c_str());
    return status;
  }
  return DeviceStatus::Ok();
}

DeviceStatus WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string target;
  mode_t mode = 0;
  if (DeviceStatus status = FindReplaceTarget(path, target, mode); !status.ok()) return status;
  const std::string temp = target + ".part";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return FromErrno(path);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  return FinishTemporaryFile(file, temp, target, mode);
}

std::string FrameFiles::FileName(const std::string& name, int number, int digits,
                                 const std::string& extension) {
  char text[32];
  std::snprintf(text, sizeof text, "-%0*d", digits, number);
  return name + text + extension;
}

std::string FrameFiles::Path(const std::string& name, int number) {
  name_ = name;
  if (number > count_) count_ = number;
  return dir_ + "/" + FileName(name, number, 4, extension_);
}

DeviceStatus FrameFiles::Finish() {
  if (count_ == 0) return DeviceStatus::Ok();
  DIR* folder = opendir(dir_.c_str());
  if (!folder) return FromErrno(dir_);
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(folder)) {
    int digits = 0;
    long number = 0;
    const std::string file = entry->d_name;
    if (!FrameNumber(file, name_, extension_, digits, number)) continue;
    // This run's frames carry four digits, or more from 10000 on.
    const bool ours = number >= 1 && number <= count_ && digits == std::max(4, Digits(number));
    if (!ours) stale.push_back(file);
  }
  closedir(folder);
  // Only regular files go: a pipe, a device, a folder or a link of that
  // name is no frame of an earlier run.
  for (const std::string& file : stale) {
    const std::string path = dir_ + "/" + file;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return FromErrno(path);
  }
  const int width = Digits(count_);
  if (width > 4) {
    for (int n = 1; n <= count_; ++n) {
      if (Digits(n) == width) continue;
      const std::string from = dir_ + "/" + FileName(name_, n, 4, extension_);
      const std::string to = dir_ + "/" + FileName(name_, n, width, extension_);
      std::string target;
      mode_t mode = 0;
      if (DeviceStatus status = FindReplaceTarget(to, target, mode); !status.ok()) return status;
      if (std::rename(from.c_str(), target.c_str()) != 0) return FromErrno(from);
    }
  }
  return DeviceStatus::Ok();
}

}  // namespace graphics
