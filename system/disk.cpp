#include "system/disk.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace sys {
namespace {

int Errno(int result) { return result == 0 ? 0 : errno; }

// The process's file mode creation mask, read without changing it: setting
// and restoring it, the only other way, lets a file made meanwhile on another
// thread (frames are written by several) get the wrong mode, or leave the
// mask at 0 for good when two threads do it at once.
mode_t ReadUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The programs never change their mask: read once.
mode_t CurrentUmask() {
  static const mode_t mask = ReadUmask();
  return mask;
}

// Whether /proc/self/fd names open files, as naming an unnamed file needs.
// It does not come and go while the program runs: asked once.
bool ProcFdAvailable() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

class SystemDisk final : public Disk {
 public:
  int Lstat(const std::string& path, struct stat& info) override {
    return Errno(::lstat(path.c_str(), &info));
  }
  int ReadLink(const std::string& path, std::string& target) override {
    target.assign(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    if (n == 0) return ENOENT;
    if (static_cast<size_t>(n) >= target.size()) return ENAMETOOLONG;
    target.resize(static_cast<size_t>(n));
    return 0;
  }
  int OpenForWriting(const std::string& path, int& fd) override {
    fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd < 0 ? errno : 0;
  }
  int CreateTemporary(std::string& pattern, int& fd) override {
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    return fd < 0 ? errno : 0;
  }
  int CreateUnnamed(const std::string& folder, int& fd) override {
#ifdef O_TMPFILE
    // Naming it later goes through /proc.
    if (!ProcFdAvailable()) return ENOTSUP;
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return fd < 0 ? errno : 0;
#else
    (void)folder, (void)fd;
    return ENOTSUP;
#endif
  }
  int LinkUnnamed(int fd, const std::string& path) override {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return Errno(::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW));
  }
  int CreateNew(const std::string& path, int& fd) override {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    return fd < 0 ? errno : 0;
  }
  int Fstat(int fd, struct stat& info) override { return Errno(::fstat(fd, &info)); }
  int Write(int fd, const void* data, std::size_t size, off_t offset) override {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n =
          offset < 0 ? ::write(fd, bytes + done, size - done)
                     : ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : EIO;
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }
  int Reserve(int fd, off_t size) override { return ::posix_fallocate(fd, 0, size); }
  int Truncate(int fd, off_t size) override { return Errno(::ftruncate(fd, size)); }
  int Flush(int fd) override { return Errno(::fsync(fd)); }
  int SetMode(int fd, mode_t mode) override { return Errno(::fchmod(fd, mode)); }
  int SetOwner(int fd, uid_t owner, gid_t group) override {
    return Errno(::fchown(fd, owner, group));
  }
  int Close(int fd) override { return Errno(::close(fd)); }
  int Rename(const std::string& from, const std::string& to) override {
    return Errno(::rename(from.c_str(), to.c_str()));
  }
  int Remove(const std::string& path) override { return Errno(::unlink(path.c_str())); }
  void FlushFolder(const std::string& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }
  uid_t User() override { return ::geteuid(); }
  mode_t NewFileMode() override { return 0666 & ~CurrentUmask(); }
};

}  // namespace

Disk& RealDisk() {
  static SystemDisk disk;
  return disk;
}

}  // namespace sys
