#pragma once
// Files the devices write: folders made on demand, whole files written under
// a temporary name and renamed, and the numbered frame files of one run.

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "graphics/device.h"

namespace graphics {

// Makes `dir` and any missing folders above it. A part that exists but is
// not a folder, or cannot be made, fails with that part's path.
DeviceStatus MakeFolders(const std::string& dir);
// Makes `dir` as above and checks that a file can be created in it.
DeviceStatus PrepareFolder(const std::string& dir);

// Where a file that replaces `path` goes, into `target`: `path` itself, or
// the file a symbolic link leads to, so that the link stays. An existing
// target that is not a regular file (a pipe, a device, a folder) or that may
// not be written is refused with the path and the reason; nothing else may
// be renamed over or removed. `mode` is the target's mode, 0 when it is new.
DeviceStatus FindReplaceTarget(const std::string& path, std::string& target, mode_t& mode);

// Writes `bytes` to `path` through `path`.part and a rename, so that a
// reader never sees half a file; nothing partial is left on failure.
DeviceStatus WriteFileAtomically(const std::string& path, std::string_view bytes);

// Writes the end of a temporary file and renames it over `target` (found by
// FindReplaceTarget), giving it `mode` unless that is 0; on failure the
// temporary file goes. `file` is closed in every case.
DeviceStatus FinishTemporaryFile(std::FILE* file, const std::string& temp,
                                 const std::string& target, mode_t mode);

// The numbered frames of one run: DIR/<name>-0001.<ext>, ... with at least
// four digits, so that names sort in frame order.
class FrameFiles {
 public:
  FrameFiles(std::string dir, std::string extension)
      : dir_(std::move(dir)), extension_(std::move(extension)) {}

  DeviceStatus Open() { return PrepareFolder(dir_); }
  // The path of frame `number` of `name`, remembered for Finish.
  std::string Path(const std::string& name, int number);
  // Ends the run: frames of the same name and extension that this run did
  // not write (an earlier, longer run) go, and when the count needs more
  // than four digits every frame is renamed to that width.
  DeviceStatus Finish();

  static std::string FileName(const std::string& name, int number, int digits,
                              const std::string& extension);

 private:
  std::string dir_;
  std::string extension_;
  std::string name_;
  int count_ = 0;
};

}  // namespace graphics
