#pragma once

#include <functional>
#include <string>

#include "data/file_result.h"
#include "system/disk.h"

namespace data {

// Largest data file the readers take in; a complete problem at every capacity needs about 100 KB.
inline constexpr size_t kMaxDataFileBytes = 16 * 1024 * 1024;

// Reads the whole file at `path` into `text`. Fails with a reason for a missing, unreadable or
// non-regular file (a folder, a device) and for one larger than kMaxDataFileBytes.
sys::Status ReadWholeFile(const std::string& path, std::string& text);

// How a save may go beyond the usual: the file system it goes to (tests fail
// it on purpose), and whether root may write a file without any write bit.
struct SaveOptions {
  bool force = false;
  // Flush the file and its folder to disk before the save counts as done. Off, a batch writes
  // faster, but a power cut soon after may leave the new file empty or the old one.
  bool durable = true;
  sys::Disk* disk = &sys::RealDisk();
};

// Saves `text` at `path` without ever losing the file already there, through
// sys::ReplaceFile (see system/file_replacement.h for links, refusals, the
// temporary file and the in-place write): the data are flushed to disk, then
// `accept` (when given) decides whether they may replace the target.
//
// On any failure, or when `accept` returns a failure, no new file remains and an existing target
// is byte for byte as it was. The result carries the reason of a failure ("cannot create file:
// ...", "cannot write file: ...") or the failure `accept` returned.
sys::Status SaveFileSafely(const std::string& path, const std::string& text,
                           const std::function<sys::Status()>& accept = {},
                           const SaveOptions& options = {});

}  // namespace data
