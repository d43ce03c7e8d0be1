/*
 * Gives a file new contents, either through a temporary file that takes over its name or by
 * rewriting the file itself at commit. Begin examines the target and picks the route, Write and
 * Flush gather the bytes and pass them on, and Commit puts them in place. A failure in any of
 * these goes through Fail, which drops the work and keeps the status for later calls to return.
 * ReplaceFile runs the whole sequence, while CreateNewFile stands apart and handles only names not
 * yet taken.
 */
#include "system/file_replacement.h"

#include <cerrno>
#include <utility>

namespace sys {
namespace {

using Step = ReplaceStep;

Status Failure(Step step, int error = 0) { return Status::Failure(step, std::string(), error); }

Status NotAFile(mode_t mode, ReplaceDetails* details) {
  if (details) details->fileType = mode;
  return Failure(Step::kNotAFile);
}

// Bytes buffered before they go to a temporary file.
constexpr std::size_t kBufferBytes = 64 * 1024;

// "name" gives ".", "/name" gives "/" and "/a/name" gives "/a".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Blocks the signals for the calling thread and saves its former mask. Holders may nest, as in
// ReplaceFile and Commit: the inner one restores a mask that still blocks them, and a pending
// signal is delivered only after the outer one ends.
TerminatingSignalsHeld::TerminatingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ})
    sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &old_);
}

TerminatingSignalsHeld::~TerminatingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

FileReplacement::FileReplacement(ReplaceOptions options, Disk& disk)
    : options_(std::move(options)), disk_(disk) {}

FileReplacement::~FileReplacement() { Abandon(); }

// Abandon leaves failure_ alone, so the status stored here is what Write, Flush and Commit return
// until the next Begin.
Status FileReplacement::Fail(Status result) {
  Abandon();
  failure_ = result;
  return result;
}

// Each field is reset once dealt with, so a repeated call does nothing more. An unnamed file needs
// only the close, having no name to remove.
void FileReplacement::Abandon() {
  if (fd_ >= 0) disk_.Close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) disk_.Remove(temporary_);
  temporary_.clear();
  data_.clear();
  active_ = false;
}

Status ExamineTarget(const std::string& path, bool force, Disk& disk, Target& target,
                     ReplaceDetails* details) {
  target = {};
  if (details) *details = {};
  if (path.empty()) return Failure(Step::kNoName);
  // Where the data go: links followed to the name they lead to, which need not exist.
  std::string at = path;
  for (int hops = 0;; ++hops) {
    // Gives up after 40 look-ups that each found a link, which also ends a loop of links.
    if (hops == 40) return Failure(Step::kLookUp, ELOOP);
    if (int err = disk.Lstat(at, target.info); err != 0) {
      if (err != ENOENT) return Failure(Step::kLookUp, err);
      break;
    }
    if (!S_ISLNK(target.info.st_mode)) {
      target.exists = true;
      break;
    }
    std::string link;
    if (int err = disk.ReadLink(at, link); err != 0) return Failure(Step::kLookUp, err);
    const std::size_t slash = at.find_last_of('/');
    // A relative link counts from the folder holding it: "/a/b" with the text "c/d" leads to
    // "/a/c/d". An absolute one replaces the whole path. RealDisk reports an empty link as ENOENT,
    // so front() has a character to read.
    at = link.front() == '/' || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
  }
  target.path = at;
  if (!target.exists) return {};
  const struct stat& info = target.info;
  if (!S_ISREG(info.st_mode)) return NotAFile(info.st_mode, details);
  // Root may write anything; a file without a write bit is kept from root as
  // well, as an editor does, unless the caller insists.
  if (disk.User() == 0 && (info.st_mode & 0222) == 0 && !force)
    return Failure(Step::kNotWritable, EACCES);
  // Opening for writing asks the system itself whether the user may write
  // the file (mode, ACLs, a read-only mount); it changes nothing.
  if (int err = disk.OpenForWriting(target.path, target.fd); err != 0) {
    target.fd = -1;
    return Failure(Step::kNotWritable, err);
  }
  struct stat opened = {};
  Status result;
  // The name may have come to mean another file between the look-up and the opening, so the open
  // file is checked again; device and inode together identify it.
  if (disk.Fstat(target.fd, opened) != 0 || !S_ISREG(opened.st_mode)) {
    result = NotAFile(opened.st_mode, details);
  } else if (opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
    result = Failure(Step::kSwapped);
  }
  if (!result.ok()) {
    // On failure the descriptor is closed here; on success it passes to the caller, who must close
    // it.
    disk.Close(target.fd);
    target.fd = -1;
  }
  return result;
}

Status FileReplacement::Begin(const std::string& path) {
  Abandon();
  failure_ = {};
  details_ = {};
  inPlace_ = exists_ = false;
  Target target;
  if (Status examined = ExamineTarget(path, options_.force, disk_, target, &details_);
      !examined.ok())
    return Fail(std::move(examined));
  target_ = target.path;
  // The temporary file is made in the target's own folder because a rename cannot cross file
  // systems. As target_ has its links resolved, the rename replaces the file and leaves the links
  // alone.
  folder_ = FolderOf(target_);
  exists_ = target.exists;
  info_ = target.info;
  fd_ = target.fd;
  if (exists_) {
    const bool foreignOwner = info_.st_uid != disk_.User() && disk_.User() != 0;
    // A new file under this name would leave the other hard links with the old contents, and would
    // belong to the current user instead of the foreign owner. Root is exempt from the owner test,
    // as it can give the new file away.
    inPlace_ = info_.st_nlink > 1 || foreignOwner;
  }
  unnamed_ = false;
  if (!inPlace_ && options_.unnamedTemporary) {
    int fd = -1;
    if (disk_.CreateUnnamed(folder_, fd) == 0) {
      // The target's own descriptor has served its purpose as a test of write permission. Only the
      // in-place route goes on to use it.
      if (fd_ >= 0) disk_.Close(fd_);
      fd_ = fd;
      unnamed_ = true;
    }
  }
  if (!inPlace_ && !unnamed_) {
    // The root folder becomes an empty prefix, so the name starts with one slash and not two.
    std::string temporary = (folder_ == "/" ? "" : folder_) + "/" + options_.temporaryName;
    int fd = -1;
    if (int err = disk_.CreateTemporary(temporary, fd); err != 0) {
      // A folder that may not be written, with a file that may: in place.
      if (!exists_ || (err != EACCES && err != EPERM)) return Fail(Failure(Step::kCreate, err));
      // fd_ still holds the target opened by ExamineTarget, and CommitInPlace will write to it.
      inPlace_ = true;
    } else {
      if (fd_ >= 0) disk_.Close(fd_);
      fd_ = fd;
      temporary_ = temporary;
    }
  }
  active_ = true;
  return {};
}

Status FileReplacement::Write(std::string_view bytes) {
  if (!active_) return failure_;
  // Skips the buffer only while it is empty, as bytes already waiting must go out first. After 10
  // buffered bytes, a piece of 70000 is appended and all 70010 are written together.
  if (!inPlace_ && data_.empty() && bytes.size() >= kBufferBytes) {
    // Large pieces (a whole file) go out without a copy.
    if (int err = disk_.Write(fd_, bytes.data(), bytes.size(), -1); err != 0)
      return Fail(Failure(Step::kWrite, err));
    return {};
  }
  // In place, everything stays in memory until Commit, so the target is untouched if the caller
  // stops before that.
  data_.append(bytes);
  if (!inPlace_ && data_.size() >= kBufferBytes) return Flush();
  return {};
}

Status FileReplacement::Flush() {
  if (!active_) return failure_;
  // In place this reports success without writing, since the data wait for Commit.
  if (inPlace_ || data_.empty()) return {};
  if (int err = disk_.Write(fd_, data_.data(), data_.size(), -1); err != 0)
    return Fail(Failure(Step::kWrite, err));
  data_.clear();
  return {};
}

Status FileReplacement::Commit(const std::function<bool()>& accept) {
  if (!active_) return failure_;
  Status result = inPlace_ ? CommitInPlace(accept) : CommitTemporary(accept);
  if (!result.ok()) return Fail(std::move(result));
  active_ = false;
  return result;
}

Status FileReplacement::CommitTemporary(const std::function<bool()>& accept) {
  TerminatingSignalsHeld held;
  if (Status flushed = Flush(); !flushed.ok()) return flushed;
  if (exists_) {
    // The owner goes first, as a change of owner clears the set-id bits of
    // the mode; the group alone when the owner is refused.
    if (disk_.SetOwner(fd_, info_.st_uid, info_.st_gid) != 0)
      disk_.SetOwner(fd_, static_cast<uid_t>(-1), info_.st_gid);
  }
  // mkostemp makes its file with mode 0600, so a brand-new target needs its mode set as well. The
  // mask 07777 keeps the set-id and sticky bits along with the permissions.
  const mode_t mode = exists_ ? info_.st_mode & 07777 : disk_.NewFileMode();
  if (int err = disk_.SetMode(fd_, mode); err != 0) return Failure(Step::kWrite, err);
  if (options_.durable) {
    // The data must reach the disk before the name does, or a crash could leave the name on an
    // incomplete file.
    if (int err = disk_.Flush(fd_); err != 0) return Failure(Step::kWrite, err);
  }
  if (unnamed_) return NameUnnamed(accept);
  // Cleared before the close, so that Abandon cannot close the same number again after a failure.
  const int fd = std::exchange(fd_, -1);
  if (int err = disk_.Close(fd); err != 0) return Failure(Step::kWrite, err);
  // Asked once the temporary file is complete, so a refusal costs only that file, which Fail
  // removes.
  if (accept && !accept()) return Failure(Step::kDeclined);
  if (options_.removeBeforeRename && exists_) disk_.Remove(target_);
  if (int err = disk_.Rename(temporary_, target_); err != 0) return Failure(Step::kReplace, err);
  // The name now belongs to the target; forgetting it keeps Abandon from removing anything there.
  temporary_.clear();
  if (options_.durable) disk_.FlushFolder(folder_);
  return {};
}

Status FileReplacement::NameUnnamed(const std::function<bool()>& accept) {
  if (accept && !accept()) return Failure(Step::kDeclined);
  // The file of that name goes first, as the link does not replace it.
  if (exists_) disk_.Remove(target_);
  int err = disk_.LinkUnnamed(fd_, target_);
  // EEXIST means the name is still taken or has been taken again, so it is cleared and the link
  // tried once more.
  if (err == EEXIST && disk_.Remove(target_) == 0) err = disk_.LinkUnnamed(fd_, target_);
  if (err != 0) return Failure(Step::kReplace, err);
  const int fd = std::exchange(fd_, -1);
  if (int closed = disk_.Close(fd); closed != 0) {
    disk_.Remove(target_);
    return Failure(Step::kWrite, closed);
  }
  if (options_.durable) disk_.FlushFolder(folder_);
  return {};
}

Status FileReplacement::CommitInPlace(const std::function<bool()>& accept) {
  // The last point at which the old contents are untouched, so the question comes before any
  // change.
  if (accept && !accept()) return Failure(Step::kDeclined);
  TerminatingSignalsHeld held;
  const off_t size = static_cast<off_t>(data_.size());
  // Only a lack of room stops the commit here. Other errors, such as a file system that cannot
  // reserve or the EINVAL an empty size can give, are passed over and the write itself decides.
  if (int err = disk_.Reserve(fd_, size); err == ENOSPC || err == EFBIG || err == EDQUOT) {
    // A failed reservation may have grown the file: its old size is all there is to restore.
    details_.grown = disk_.Truncate(fd_, info_.st_size) != 0;
    return Failure(Step::kReserve, err);
  }
  int err = disk_.Write(fd_, data_.data(), data_.size(), 0);
  // Cuts off what is left of a longer old file: 60 new bytes over 100 old ones leave 40 to drop.
  if (err == 0) err = disk_.Truncate(fd_, size);
  if (err == 0 && options_.durable) err = disk_.Flush(fd_);
  const int fd = std::exchange(fd_, -1);
  // The close happens whatever went before, but its error counts only if there was no earlier one.
  if (const int closed = disk_.Close(fd); err == 0) err = closed;
  if (err != 0) return Failure(Step::kInPlace, err);
  data_.clear();
  return {};
}

Status ReplaceFile(const std::string& path, std::string_view bytes, const ReplaceOptions& options,
                   const std::function<bool()>& accept, Disk& disk, ReplaceDetails* details) {
  // Declared before the replacement and so destroyed after it, which keeps signals held while a
  // leftover temporary file is removed.
  TerminatingSignalsHeld held;
  FileReplacement replacement(options, disk);
  Status result = replacement.Begin(path);
  if (result.ok()) result = replacement.Write(bytes);
  if (result.ok()) result = replacement.Commit(accept);
  // Copied after failures too, since they are what the details describe.
  if (details) *details = replacement.details();
  return result;
}

Status CreateNewFile(const std::string& path, std::string_view bytes, Disk& disk) {
  TerminatingSignalsHeld held;
  int fd = -1;
  // Nothing is removed on this failure, as a file already there belongs to someone else.
  if (int err = disk.CreateNew(path, fd); err != 0) return Failure(Step::kCreate, err);
  int err = disk.Write(fd, bytes.data(), bytes.size(), -1);
  if (err == 0) err = disk.Flush(fd);
  if (const int closed = disk.Close(fd); err == 0) err = closed;
  if (err != 0) {
    disk.Remove(path);  // ours, and incomplete
    return Failure(Step::kWrite, err);
  }
  // The new name itself survives a crash once the folder is flushed too.
  disk.FlushFolder(FolderOf(path));
  return {};
}

}  // namespace sys
