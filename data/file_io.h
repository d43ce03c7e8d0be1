#pragma once

#include <functional>
#include <string>

#include "data/file_result.h"

namespace data {

// Largest data file the readers take in; a complete problem at every capacity needs about 100 KB.
inline constexpr size_t kMaxDataFileBytes = 16 * 1024 * 1024;

// Reads the whole file at `path` into `text`. Fails with a reason for a missing, unreadable or
// non-regular file (a folder, a device) and for one larger than kMaxDataFileBytes.
FileResult ReadWholeFile(const std::string& path, std::string& text);

// Saves `text` at `path` without ever losing the file already there: the text goes to a new
// temporary file in the target's folder, which is flushed and closed; then `accept` (when given)
// decides whether it may replace the target. Only then is it renamed over the target (keeping the
// old file's permissions); on any failure, or when `accept` returns a failure, the temporary file
// is removed and an existing target stays byte for byte as it was. A target that exists and is
// not a regular file (a device such as /dev/full) is written in place, as nothing can be renamed
// over it. The result carries the reason of a failure ("cannot create file: ...").
FileResult SaveFileSafely(const std::string& path, const std::string& text,
                          const std::function<FileResult()>& accept = {});

}  // namespace data
