#pragma once
// The file-system calls that writing a file safely makes, behind one small
// interface, so that a test can make any of them fail (a full disk, a failed
// rename or flush) without root or a file system of its own. Each call returns
// 0 or the errno value of its failure.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace sys {

class Disk {
 public:
  virtual ~Disk() = default;

  // lstat(2): `info` describes `path` itself, a link not followed.
  virtual int Lstat(const std::string& path, struct stat& info) = 0;
  // The text of the symbolic link `path` into `target`.
  virtual int ReadLink(const std::string& path, std::string& target) = 0;
  // Opens the existing file `path` for writing (never blocking, never as a
  // controlling terminal) into `fd`.
  virtual int OpenForWriting(const std::string& path, int& fd) = 0;
  // Creates, opens and names a new file after `pattern` (ending in XXXXXX,
  // replaced by the name made) into `fd`, as mkostemp(3).
  virtual int CreateTemporary(std::string& pattern, int& fd) = 0;
  // Creates and opens a file without a name in `folder` (O_TMPFILE), for
  // LinkUnnamed to name; fails where the file system or /proc offers none.
  virtual int CreateUnnamed(const std::string& folder, int& fd) = 0;
  // Gives the unnamed file open as `fd` the name `path`, which must be free.
  virtual int LinkUnnamed(int fd, const std::string& path) = 0;
  // Creates and opens `path`, which must not exist yet (a link not followed).
  virtual int CreateNew(const std::string& path, int& fd) = 0;
  virtual int Fstat(int fd, struct stat& info) = 0;
  // Writes all `size` bytes at the file position (`offset` < 0) or at `offset`.
  virtual int Write(int fd, const void* data, std::size_t size, off_t offset) = 0;
  // Reserves the space of the first `size` bytes (posix_fallocate(3)).
  virtual int Reserve(int fd, off_t size) = 0;
  virtual int Truncate(int fd, off_t size) = 0;
  virtual int Flush(int fd) = 0;  // fsync(2)
  virtual int SetMode(int fd, mode_t mode) = 0;
  virtual int SetOwner(int fd, uid_t owner, gid_t group) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Flushes the entries of `folder` to disk (some file systems cannot; that
  // is no failure).
  virtual void FlushFolder(const std::string& folder) = 0;
  // The user the program acts as (geteuid(2)).
  virtual uid_t User() = 0;
  // The mode a new file gets: 0666 less the umask.
  virtual mode_t NewFileMode() = 0;
};

// The system's own file system.
Disk& RealDisk();

// Forwards every call to another disk; tests derive from it and fail the
// calls they choose.
class ForwardingDisk : public Disk {
 public:
  explicit ForwardingDisk(Disk& base = RealDisk()) : base_(base) {}
  int Lstat(const std::string& path, struct stat& info) override { return base_.Lstat(path, info); }
  int ReadLink(const std::string& path, std::string& target) override {
    return base_.ReadLink(path, target);
  }
  int OpenForWriting(const std::string& path, int& fd) override {
    return base_.OpenForWriting(path, fd);
  }
  int CreateTemporary(std::string& pattern, int& fd) override {
    return base_.CreateTemporary(pattern, fd);
  }
  int CreateUnnamed(const std::string& folder, int& fd) override {
    return base_.CreateUnnamed(folder, fd);
  }
  int LinkUnnamed(int fd, const std::string& path) override { return base_.LinkUnnamed(fd, path); }
  int CreateNew(const std::string& path, int& fd) override { return base_.CreateNew(path, fd); }
  int Fstat(int fd, struct stat& info) override { return base_.Fstat(fd, info); }
  int Write(int fd, const void* data, std::size_t size, off_t offset) override {
    return base_.Write(fd, data, size, offset);
  }
  int Reserve(int fd, off_t size) override { return base_.Reserve(fd, size); }
  int Truncate(int fd, off_t size) override { return base_.Truncate(fd, size); }
  int Flush(int fd) override { return base_.Flush(fd); }
  int SetMode(int fd, mode_t mode) override { return base_.SetMode(fd, mode); }
  int SetOwner(int fd, uid_t owner, gid_t group) override {
    return base_.SetOwner(fd, owner, group);
  }
  int Close(int fd) override { return base_.Close(fd); }
  int Rename(const std::string& from, const std::string& to) override {
    return base_.Rename(from, to);
  }
  int Remove(const std::string& path) override { return base_.Remove(path); }
  void FlushFolder(const std::string& folder) override { base_.FlushFolder(folder); }
  uid_t User() override { return base_.User(); }
  mode_t NewFileMode() override { return base_.NewFileMode(); }

 private:
  Disk& base_;
};

}  // namespace sys
