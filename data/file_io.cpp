#include "data/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace data {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrnoText(int error) { return std::strerror(error); }

// A descriptor closed when the holder goes (errors of that close are not looked at; the paths
// that care close it themselves through Close).
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  // Closes it now; the reason of a failure (a write the system held back and could not do).
  std::string Close() {
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 && ::close(fd) != 0 ? ErrnoText(errno) : std::string();
  }

 private:
  int fd_;
};

// Holds back the signals that would end the program, for as long as it lives, so that a
// temporary file is never left behind half made: they take effect once the save is done.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ})
      sigaddset(&held, sig);
    pthread_sigmask(SIG_BLOCK, &held, &old_);
  }
  ~TerminatingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// Writes all of `text` from `offset` on; the reason of a failure, or empty.
std::string WriteAll(int fd, const std::string& text, off_t offset = -1) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = offset < 0 ? ::write(fd, text.data() + done, text.size() - done)
                                 : ::pwrite(fd, text.data() + done, text.size() - done,
                                            offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ErrnoText(n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  return {};
}

// What a target that is not a regular file is, for the reason of a refusal.
std::string NotAFileReason(mode_t mode) {
  if (S_ISDIR(mode)) return "cannot create file: it is a folder";
  const char* what = S_ISFIFO(mode)   ? "a named pipe (FIFO)"
                     : S_ISSOCK(mode) ? "a socket"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                                      : "not a file";
  return std::string("cannot write file: it is ") + what + ", not a regular file";
}

// Where the data of `path` go: symbolic links followed to the name they lead to (which need not
// exist: a dangling link's target is created). `info` describes the target when `exists`.
struct Target {
  std::string path;
  bool exists = false;
  struct stat info = {};
};

FileResult FindTarget(std::string path, Target& target) {
  for (int hops = 0; hops < 40; ++hops) {
    if (::lstat(path.c_str(), &target.info) != 0) {
      if (errno != ENOENT) return FileResult::Failure("cannot create file: " + ErrnoText(errno));
      target.path = path;
      target.exists = false;
      return FileResult::Success();
    }
    if (!S_ISLNK(target.info.st_mode)) {
      target.path = path;
      target.exists = true;
      return FileResult::Success();
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0)
      return FileResult::Failure("cannot create file: " + ErrnoText(n < 0 ? errno : ENOENT));
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : (fs::path(path).parent_path() / link).string();
  }
  return FileResult::Failure("cannot create file: " + ErrnoText(ELOOP));
}

// The mode a new file gets: what the C library's fopen would give it.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the file open as `fd` the owner and group of `old` as far as the system allows: the
// group alone when the owner is refused, nothing more when that is refused too. The owner goes
// first, as a change of owner clears the set-id bits of the mode.
void KeepOwner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
  [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// Flushes the folder's entry of a renamed file to disk. Some file systems cannot flush a folder;
// the file has been replaced by then, so this reports nothing.
void FlushFolder(const std::string& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

// Overwrites the regular file open as `fd` (its size `oldSize`) with `text`. The space is
// reserved first, so a full disk fails before the old data are touched.
FileResult WriteInPlace(int fd, off_t oldSize, const std::string& text) {
  TerminatingSignalsHeld held;
  const off_t size = static_cast<off_t>(text.size());
  if (int err = ::posix_fallocate(fd, 0, size); err == ENOSPC || err == EFBIG || err == EDQUOT) {
    // A failed reservation may have grown the file: its old size is all there is to restore.
    const bool restored = ::ftruncate(fd, oldSize) == 0;
    return FileResult::Failure("cannot write file: " + ErrnoText(err) +
                               (restored ? "" : " (the file may have grown)"));
  }
  std::string failure = WriteAll(fd, text, 0);
  if (failure.empty() && ::ftruncate(fd, size) != 0) failure = ErrnoText(errno);
  if (failure.empty() && ::fsync(fd) != 0) failure = ErrnoText(errno);
  if (!failure.empty()) {
    return FileResult::Failure("cannot write file: " + failure +
                               " (it was written in place and may be damaged)");
  }
  return FileResult::Success();
}

// Writes `text` to a new temporary file beside `target` and, once `accept` agrees, renames it
// over the target. `fallBack` becomes true, with nothing done, when the folder may not be
// written but the target exists (the caller then writes in place).
FileResult ReplaceThroughTemporary(const Target& target, const std::string& text,
                                   const std::function<FileResult()>& accept, bool& fallBack) {
  fs::path folder = fs::path(target.path).parent_path();
  if (folder.empty()) folder = ".";
  std::string temporary = (folder / ".vardelo-XXXXXX").string();

  TerminatingSignalsHeld held;
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) {
    const int err = errno;
    fallBack = target.exists && (err == EACCES || err == EPERM);
    return FileResult::Failure("cannot create file: " + ErrnoText(err));
  }
  auto discard = [&temporary](FileResult failure) {
    ::unlink(temporary.c_str());
    return failure;
  };
  std::string failure = WriteAll(file.get(), text);
  if (failure.empty()) {
    if (target.exists) KeepOwner(file.get(), target.info);
    const mode_t mode = target.exists ? target.info.st_mode & 07777 : NewFileMode();
    if (::fchmod(file.get(), mode) != 0) failure = ErrnoText(errno);
  }
  if (failure.empty() && ::fsync(file.get()) != 0) failure = ErrnoText(errno);
  if (failure.empty()) failure = file.Close();
  if (!failure.empty()) return discard(FileResult::Failure("cannot write file: " + failure));
  if (accept) {
    FileResult verdict = accept();
    if (!verdict.ok()) return discard(std::move(verdict));
  }
  if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
    return discard(FileResult::Failure("cannot replace file: " + ErrnoText(errno)));
  }
  FlushFolder(folder.string());
  return FileResult::Success();
}

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& text) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    const std::string why = ec ? ec.message() : std::strerror(ENOENT);
    return FileResult::Failure("cannot open file: " + why);
  }
  if (!fs::is_regular_file(status)) {
    return FileResult::Failure("cannot open file: not a regular file");
  }
  errno = 0;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return FileResult::Failure("cannot open file: " + ErrnoText(errno));
  text.clear();
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (text.size() + got > kMaxDataFileBytes) {
      return FileResult::Failure("cannot read file: it is too large for a data file");
    }
    text.append(buffer, got);
  }
  if (std::ferror(file.get())) return FileResult::Failure("cannot read file: read error");
  return FileResult::Success();
}

FileResult SaveFileSafely(const std::string& path, const std::string& text,
                          const std::function<FileResult()>& accept) {
  if (path.empty()) return FileResult::Failure("cannot create file: no file name");
  Target target;
  if (FileResult found = FindTarget(path, target); !found.ok()) return found;

  Descriptor existing;
  bool inPlace = false;
  if (target.exists) {
    if (!S_ISREG(target.info.st_mode))
      return FileResult::Failure(NotAFileReason(target.info.st_mode));
    // Opening for writing asks the system itself whether the user may write the file (mode,
    // ACLs, a read-only mount); it changes nothing. O_NONBLOCK: should the file have been
    // swapped for a FIFO meanwhile, this must not wait for a reader.
    existing =
        Descriptor(::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (existing.get() < 0) return FileResult::Failure("cannot write file: " + ErrnoText(errno));
    struct stat opened = {};
    if (::fstat(existing.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
      return FileResult::Failure(NotAFileReason(opened.st_mode));
    }
    const bool foreignOwner = target.info.st_uid != ::geteuid() && ::geteuid() != 0;
    inPlace = target.info.st_nlink > 1 || foreignOwner;
  }
  if (!inPlace) {
    FileResult replaced = ReplaceThroughTemporary(target, text, accept, inPlace);
    if (!inPlace) return replaced;
  }
  if (accept) {
    if (FileResult verdict = accept(); !verdict.ok()) return verdict;
  }
  return WriteInPlace(existing.get(), target.info.st_size, text);
}

}  // namespace data
