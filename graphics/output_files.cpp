/*
 * Makes output folders, replaces files whole and tidies the numbered frames of a run. OutputFile
 * and WriteFileAtomically both pass results through ReplaceFailure, which turns a replacement's
 * step into a message about the user's path. FrameFiles hands out paths while noting the name and
 * highest number, and Finish relies on these to delete leftover frames and then widen the numbers.
 * Finish therefore belongs after the last frame is written.
 */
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
#include <vector>

namespace graphics {
namespace {

// Zero counts as one digit.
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
  // The `<=` demands at least one character between prefix and extension, and keeps the two
  // compared ranges from overlapping.
  if (file.size() <= prefix.size() + extension.size() ||
      file.compare(0, prefix.size(), prefix) != 0 ||
      file.compare(file.size() - extension.size(), extension.size(), extension) != 0) {
    return false;
  }
  const std::string middle =
      file.substr(prefix.size(), file.size() - prefix.size() - extension.size());
  // Nine digits at most keep the value within a 32-bit long, so strtol cannot overflow.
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

// OutputFile passes `frame` as false; WriteFileAtomically passes true, which turns on both the
// unnamed temporary and the removal before the rename.
sys::ReplaceOptions OutputOptions(bool force, bool frame) {
  sys::ReplaceOptions options;
  options.durable = false;
  options.force = force;
  options.temporaryName = ".sketran-XXXXXX";
  options.removeBeforeRename = frame;
  options.unnamedTemporary = frame;
  return options;
}

}  // namespace

sys::Status SystemFailure(const std::string& path, int err) { return sys::Status::Error(path, err); }

sys::Status ReplaceFailure(const std::string& path, const sys::Status& result,
                           const sys::ReplaceDetails& details) {
  using Step = sys::ReplaceStep;
  if (result.ok()) return sys::Status::Ok();
  switch (result.CodeAs<Step>()) {
    case Step::kNoName:
      return DeviceFailure(path, "no file name");
    case Step::kNotAFile:
      return DeviceFailure(path, NotAFileReason(details.fileType));
    case Step::kSwapped:
      return DeviceFailure(path, "replaced by another file meanwhile");
    default:
      // A failed step without an errno value is reported as EIO, so the status never carries error
      // 0.
      return SystemFailure(path, result.error() != 0 ? result.error() : EIO);
  }
}

OutputFile::OutputFile(bool force, sys::Disk& disk) : file_(OutputOptions(force, false), disk) {}

// Reads the details file_ holds at this moment, so it has to be given the result of the call just
// made.
sys::Status OutputFile::Checked(const sys::Status& result) const {
  return ReplaceFailure(path_, result, file_.details());
}

sys::Status OutputFile::Begin(const std::string& path) {
  // Set before the replacement begins, because Checked names this path even when Begin fails.
  path_ = path;
  return Checked(file_.Begin(path));
}

sys::Status OutputFile::Write(std::string_view bytes) { return Checked(file_.Write(bytes)); }

sys::Status OutputFile::Flush() { return Checked(file_.Flush()); }

sys::Status OutputFile::Commit() { return Checked(file_.Commit()); }

sys::Status WriteFileAtomically(const std::string& path, std::string_view bytes, bool force,
                                sys::Disk& disk) {
  sys::ReplaceDetails details;
  const sys::Status written =
      sys::ReplaceFile(path, bytes, OutputOptions(force, true), {}, disk, &details);
  return ReplaceFailure(path, written, details);
}

sys::Status MakeFolders(const std::string& dir) {
  if (dir.empty()) return DeviceFailure(dir, "no folder named");
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading slash: "/a/b" gives "/a", then "/a/b". The last round
    // finds no slash, so substr takes the whole path and the loop ends.
    pos = dir.find('/', pos + 1);
    const std::string part = dir.substr(0, pos);
    struct stat st;
    if (stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return DeviceFailure(part, "not a folder");
      continue;
    }
    // EEXIST is let through, since another process may have made the folder after the stat.
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return SystemFailure(part, errno);
  }
  return sys::Status::Ok();
}

sys::Status PrepareFolder(const std::string& dir) {
  sys::Status status = MakeFolders(dir);
  if (!status.ok()) return status;
  // Permissions alone do not tell (a read-only file system, an
  // administrator): a file is made and removed again.
  std::string probe = dir + "/.write-test-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) return SystemFailure(dir, errno);
  close(fd);
  unlink(probe.c_str());
  return sys::Status::Ok();
}

std::string FrameFiles::FileName(const std::string& name, int number, int digits,
                                 const std::string& extension) {
  char text[32];
  // The width is a minimum: with 4 digits, 12 becomes "-0012" and 10000 becomes "-10000".
  std::snprintf(text, sizeof text, "-%0*d", digits, number);
  return name + text + extension;
}

// Only the latest name is remembered, so Finish tidies the frames of that name alone. The count is
// the highest number asked for, not the number of calls.
std::string FrameFiles::Path(const std::string& name, int number) {
  name_ = name;
  if (number > count_) count_ = number;
  return dir_ + "/" + FileName(name, number, 4, extension_);
}

sys::Status FrameFiles::Finish() {
  // A run without frames leaves an earlier run's files untouched.
  if (count_ == 0) return sys::Status::Ok();
  DIR* folder = opendir(dir_.c_str());
  if (!folder) return SystemFailure(dir_, errno);
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(folder)) {
    int digits = 0;
    long number = 0;
    const std::string file = entry->d_name;
    if (!FrameNumber(file, name_, extension_, digits, number)) continue;
    // This run's frames carry four digits, or more from 10000 on.
    const bool ours = number >= 1 && number <= count_ && digits == std::max(4, Digits(number));
    // With a count of 12, "-0012" is kept, while "-0013" is too high and "-012" has the wrong
    // width. With a count of 12000, an old "-00012" is stale too, as this run wrote that frame as
    // "-0012".
    if (!ours) stale.push_back(file);
  }
  // Names are gathered first and removed after the folder is closed, since deleting entries during
  // readdir makes its results unreliable.
  closedir(folder);
  // Only regular files go: a pipe, a device, a folder or a link of that
  // name is no frame of an earlier run.
  for (const std::string& file : stale) {
    const std::string path = dir_ + "/" + file;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file that has vanished since the lstat is as good as removed.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return SystemFailure(path, errno);
  }
  const int width = Digits(count_);
  if (width > 4) {
    // Every number from 1 to the count needs its file here: a gap makes the rename fail and ends
    // the run with an error, with the earlier renames already done.
    for (int n = 1; n <= count_; ++n) {
      // With a count of 12000, frames from 10000 on already have five digits, and "-0001" becomes
      // "-00001".
      if (Digits(n) == width) continue;
      const std::string from = dir_ + "/" + FileName(name_, n, 4, extension_);
      const std::string to = dir_ + "/" + FileName(name_, n, width, extension_);
      // The wider name goes where a link of that name leads; a pipe or a
      // device of that name is never replaced.
      sys::Target target;
      sys::ReplaceDetails details;
      const sys::Status examined =
          sys::ExamineTarget(to, force_, sys::RealDisk(), target, &details);
      // Only the resolved path is used, so the descriptor is closed before the status check and no
      // return leaks it.
      if (target.fd >= 0) ::close(target.fd);
      if (!examined.ok()) return ReplaceFailure(to, examined, details);
      if (std::rename(from.c_str(), target.path.c_str()) != 0) return SystemFailure(from, errno);
    }
  }
  return sys::Status::Ok();
}

}  // namespace graphics
