#pragma once
// Replacing a file without ever losing the one already there: the one way
// every program here writes a file the user named (data files, frames,
// animations, CSV files).
//
// Symbolic links are followed to the file they name; a dangling link's target
// is created, and the link stays. A target that exists must be a regular file
// the user may write: a folder, a FIFO, a socket or a device (told apart by
// its file type, before anything is opened) is refused, and so is a file the
// user may not write. A file without any write bit is refused to root too,
// unless the caller forces it. The file opened is checked to be the one
// examined (device and inode), so that a swap in between is caught.
//
// Normally the data go to a new temporary file with a short name in the
// target's folder, which takes the old file's mode, owner and group (as far as
// the system allows) and, for a durable replacement, is flushed to disk; then
// the caller's acceptance (when given) decides whether it may replace the
// target. Only then is it renamed over the target and (durable) the folder
// flushed, so that a crash leaves the old file or the new one.
//
// The file is written in place instead, after the acceptance, when replacing
// it would lose what the user expects to keep: it has further hard links
// (every name shows the new data), it belongs to someone else (it stays
// theirs), or its folder may not be written. Space is reserved first, so a
// full disk leaves the old file whole.
//
// On any failure, or when the acceptance says no, no new file remains and an
// existing target is byte for byte as it was (in place: as long as the
// reservation held). Results say at which step and why, so that each program
// words them in its own messages.

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "system/disk.h"
#include "system/status.h"

namespace sys {

// The step at which a replacement failed: the code of its sys::Status, with
// errno's value, when the system refused, in error(). The Status carries no
// message: each program words its own from the step, errno and the details.
enum class ReplaceStep {
  kDone,         // never a failure: what CodeAs<ReplaceStep>() gives for a success
  kNoName,       // the path is empty
  kLookUp,       // the path, or a link on the way, cannot be examined
  kNotAFile,     // the target is a folder, a FIFO, a socket or a device (see `fileType`)
  kNotWritable,  // the user may not write the target
  kSwapped,      // the file opened is not the one examined
  kCreate,       // no temporary file can be made beside the target
  kWrite,        // writing, flushing or closing the new data failed
  kDeclined,     // the caller's acceptance said no
  kReplace,      // the rename over the target failed
  kReserve,      // in place: no room for the new data; the old file is whole
  kInPlace,      // in place: the write failed part way, the file may be damaged
};

// What two steps' messages say beyond the step and errno.
struct ReplaceDetails {
  mode_t fileType = 0;  // kNotAFile: the mode of what is in the way
  bool grown = false;   // kReserve: the failed reservation may have left the file longer
};

struct ReplaceOptions {
  // Flush the new file, then its folder, to disk before the replacement
  // counts as done. Data files do; frames and other output need not.
  bool durable = true;
  // Write a file without any write bit when the user is root (who may).
  bool force = false;
  // The temporary file's name in the target's folder; XXXXXX becomes unique.
  std::string temporaryName = ".vardelo-XXXXXX";
  // Remove the old file just before the rename. For frames: renaming over a
  // file makes ext4 write the new one to disk at once (its guard for
  // replace-by-rename), which costs several times more than making a frame;
  // a reader then sees the old file, none, or the new one.
  bool removeBeforeRename = false;
  // The new file has no name until it is complete (O_TMPFILE), where the
  // file system offers that: an interrupted run, even one whose signals go to
  // another thread, leaves no file at all. The old file goes just before.
  bool unnamedTemporary = false;
};

// What a replacement of `path` would write: `path` itself, or the file its
// links lead to (which need not exist). An existing target is checked as
// FileReplacement::Begin checks it and, when the check passes, left open for
// writing as `fd` (the caller closes it). `details`, when given, receives what
// a failure says beyond its step.
struct Target {
  std::string path;
  bool exists = false;
  struct stat info = {};  // when it exists
  int fd = -1;
};
Status ExamineTarget(const std::string& path, bool force, Disk& disk, Target& target,
                     ReplaceDetails* details = nullptr);

// A replacement written in pieces (an animation, CSV files growing curve by
// curve). Unlike ReplaceFile, it does not hold back the terminating signals
// between the calls, which may be far apart.
class FileReplacement {
 public:
  explicit FileReplacement(ReplaceOptions options = {}, Disk& disk = RealDisk());
  // Abandons a replacement not committed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Examines `path` and makes the temporary file. Nothing is changed on failure.
  Status Begin(const std::string& path);
  // Adds `bytes` to the new data (buffered).
  Status Write(std::string_view bytes);
  // Hands the buffered data to the file, so that a full disk shows now.
  Status Flush();
  // Completes the file and, once `accept` (when given) says yes, puts it in
  // the target's place. The replacement is over whatever the result.
  Status Commit(const std::function<bool()>& accept = {});
  // Removes the temporary file; the target stays as it was.
  void Abandon();
  // What the failure last returned says beyond its step; all zero after a
  // success. (A failure is returned again by every call until the next Begin.)
  const ReplaceDetails& details() const { return details_; }
  // True between a successful Begin and Commit or Abandon.
  bool active() const { return active_; }
  // The file written: the path, or where its links lead.
  const std::string& target() const { return target_; }

 private:
  Status Fail(Status result);
  Status CommitTemporary(const std::function<bool()>& accept);
  Status CommitInPlace(const std::function<bool()>& accept);
  Status NameUnnamed(const std::function<bool()>& accept);

  ReplaceOptions options_;
  Disk& disk_;
  bool active_ = false;
  bool inPlace_ = false;
  bool exists_ = false;
  bool unnamed_ = false;   // the temporary file is unnamed (see unnamedTemporary)
  struct stat info_ = {};  // of the existing target
  std::string target_, folder_, temporary_;
  int fd_ = -1;       // the temporary file, or the target written in place
  std::string data_;  // buffered; in place, all the new data
  Status failure_;
  ReplaceDetails details_;
};

// Replaces the file at `path` with `bytes` as a whole, the terminating
// signals held back meanwhile, so that no interrupted save leaves a temporary
// file behind: they take effect once the replacement is done. `details`, when
// given, receives what a failure says beyond its step.
Status ReplaceFile(const std::string& path, std::string_view bytes,
                   const ReplaceOptions& options = {}, const std::function<bool()>& accept = {},
                   Disk& disk = RealDisk(), ReplaceDetails* details = nullptr);

// Writes `bytes` into a new file at `path`, never over anything already
// there (a link is not followed: kCreate with EEXIST), flushed to disk with
// its folder, the terminating signals held back meanwhile. Nothing is left
// on failure.
Status CreateNewFile(const std::string& path, std::string_view bytes, Disk& disk = RealDisk());

// Holds back the signals that would end the program for as long as it lives.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

}  // namespace sys
