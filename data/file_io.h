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

// Saves `text` at `path` without ever losing the file already there.
//
// Symbolic links are followed to the file they name; a dangling link's target is created, and
// the link stays. A target that exists must be a regular file the user may write: a folder, a
// FIFO, a socket or a device (told apart by its file type, before anything is opened) is refused
// with what it is, and a file the user may not write with "Permission denied"; nothing is changed.
//
// Normally the text goes to a new temporary file with a short name in the target's folder, which
// takes the old file's mode, owner and group (as far as the system allows) and is flushed to
// disk; then `accept` (when given) decides whether it may replace the target. Only then is it
// renamed over the target and the folder flushed, so that a crash leaves the old file or the new
// one. The terminating signals are held back while the temporary file exists, so that no
// interrupted save leaves one behind.
//
// The file is written in place instead, after `accept` said yes, when replacing it would lose
// what the user expects to keep: it has further hard links (every name shows the new data), it
// belongs to someone else (it stays theirs), or its folder may not be written. Space is reserved
// first, so a full disk leaves the old file whole.
//
// On any failure, or when `accept` returns a failure, no new file remains and an existing target
// is byte for byte as it was. The result carries the reason of a failure ("cannot create file:
// ...", "cannot write file: ...").
FileResult SaveFileSafely(const std::string& path, const std::string& text,
                          const std::function<FileResult()>& accept = {});

}  // namespace data
