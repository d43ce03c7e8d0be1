#pragma once
// How the build-time tools write their files: through the one replacement routine, so that a
// failed or interrupted run leaves the old file whole and nothing half-written, but not flushed
// to disk, as frames are not: a sample file is cheap to make again.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "system/file_replacement.h"

namespace tools {

inline sys::ReplaceOptions SampleFileOptions() {
  sys::ReplaceOptions options;
  options.durable = false;
  return options;
}

// Says on stderr why `path` was not written and gives the tool's exit status for it, 1; 0 when
// `status` (of a replacement) is a success.
inline int Reported(const std::string& path, const sys::Status& status) {
  using Step = sys::ReplaceStep;
  if (status.ok()) return 0;
  const Step step = status.CodeAs<Step>();
  const char* why = step == Step::kNoName     ? "no file name"
                    : step == Step::kNotAFile ? "not a regular file"
                    : step == Step::kSwapped  ? "replaced by another file meanwhile"
                                             : std::strerror(status.error() ? status.error() : EIO);
  std::fprintf(stderr, "%s: cannot write: %s\n", path.c_str(), why);
  return 1;
}

// printf's text for `format` and what follows, as a string for a file built in memory.
[[gnu::format(printf, 1, 2)]] inline std::string Formatted(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

// Replaces `path` with `bytes`; the exit status as Reported gives it.
inline int WriteSampleFile(const std::string& path, std::string_view bytes) {
  return Reported(path, sys::ReplaceFile(path, bytes, SampleFileOptions()));
}

}  // namespace tools
