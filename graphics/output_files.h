#pragma once
// Files the devices write: folders made on demand, files replaced whole, and
// the numbered frame files of one run.

#include <string>
#include <string_view>

#include "graphics/device.h"
#include "system/file_replacement.h"

namespace graphics {

// Makes `dir` and any missing folders above it. A part that exists but is
// not a folder, or cannot be made, fails with that part's path.
sys::Status MakeFolders(const std::string& dir);
// Makes `dir` as above and checks that a file can be created in it.
sys::Status PrepareFolder(const std::string& dir);

// A file an output writes, replacing what is there as sys::FileReplacement
// does (links followed, pipes, devices, folders and files the user may not
// write refused, nothing partial left), not flushed to disk: frames are many
// and cheap to make again. Failures name `path` as the user gave it.
class OutputFile {
 public:
  // `force`: root writes a file without any write bit.
  explicit OutputFile(bool force = false, sys::Disk& disk = sys::RealDisk());

  sys::Status Begin(const std::string& path);
  sys::Status Write(std::string_view bytes);
  // Hands the bytes written so far to the file, so that a full disk shows now.
  sys::Status Flush();
  // Puts the complete file in place of the old one.
  sys::Status Commit();
  // Removes what was written; the old file stays.
  void Abandon() { file_.Abandon(); }
  bool active() const { return file_.active(); }

 private:
  sys::Status Checked(const sys::Status& result) const;

  std::string path_;
  sys::FileReplacement file_;
};

// The system's refusal (errno's value `err`) to make or write `path`:
// "PATH: errno's text".
sys::Status SystemFailure(const std::string& path, int err);

// The failure of a replacement of `path` as an output reports it.
sys::Status ReplaceFailure(const std::string& path, const sys::Status& result,
                           const sys::ReplaceDetails& details);

// Writes `bytes` to `path` whole, as a frame: through a file that has no name
// until it is complete (else a temporary name and a rename), so that a reader
// never sees half a file and nothing partial is left on failure or an
// interrupted run. The old file goes just before (see ReplaceOptions).
sys::Status WriteFileAtomically(const std::string& path, std::string_view bytes, bool force = false,
                                sys::Disk& disk = sys::RealDisk());

// The numbered frames of one run: DIR/<name>-0001.<ext>, ... with at least
// four digits, so that names sort in frame order.
class FrameFiles {
 public:
  FrameFiles(std::string dir, std::string extension, bool force = false)
      : dir_(std::move(dir)), extension_(std::move(extension)), force_(force) {}

  sys::Status Open() { return PrepareFolder(dir_); }
  // The path of frame `number` of `name`, remembered for Finish.
  std::string Path(const std::string& name, int number);
  // Ends the run: frames of the same name and extension that this run did
  // not write (an earlier, longer run) go, and when the count needs more
  // than four digits every frame is renamed to that width.
  sys::Status Finish();

  static std::string FileName(const std::string& name, int number, int digits,
                              const std::string& extension);

 private:
  std::string dir_;
  std::string extension_;
  std::string name_;
  int count_ = 0;
  bool force_ = false;

 public:
  // Whether frames may be written over files without a write bit (root).
  bool force() const { return force_; }
};

}  // namespace graphics
