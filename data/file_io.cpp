/*
 * Reads a data file whole into memory, and saves text by handing it to sys::ReplaceFile. Reading
 * checks the file type before opening and caps the size while it reads. Saving translates the step
 * at which the replacement stopped into a sentence for the user and keeps the error number beside
 * it; a refusal by the caller's own check is passed back unchanged.
 */
#include "data/file_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "system/file_replacement.h"

namespace data {
namespace {

namespace fs = std::filesystem;

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrnoText(int error) { return std::strerror(error); }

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

// The reason the file dialog shows for a replacement that failed.
std::string FailureReason(const sys::Status& result, const sys::ReplaceDetails& details) {
  using Step = sys::ReplaceStep;
  const std::string why = ErrnoText(result.error());
  switch (result.CodeAs<Step>()) {
    case Step::kDone:
    case Step::kDeclined:
      return {};
    case Step::kNoName:
      return "cannot create file: no file name";
    case Step::kLookUp:
    case Step::kCreate:
      return "cannot create file: " + why;
    case Step::kNotAFile:
      return NotAFileReason(details.fileType);
    case Step::kSwapped:
      return "cannot write file: it was replaced by another file meanwhile";
    case Step::kNotWritable:
    case Step::kWrite:
      return "cannot write file: " + why;
    case Step::kReplace:
      return "cannot replace file: " + why;
    case Step::kReserve:
      return "cannot write file: " + why + (details.grown ? " (the file may have grown)" : "");
    case Step::kInPlace:
      return "cannot write file: " + why + " (it was written in place and may be damaged)";
  }
  // Reached only when no case above matches, so an unlisted step still gets a reason.
  return "cannot write file: " + why;
}

}  // namespace

sys::Status ReadWholeFile(const std::string& path, std::string& text) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing file may set ec or only give a not-found status; the second case supplies ENOENT
  // itself.
  if (ec || !fs::exists(status)) {
    const std::string why = ec ? ec.message() : std::strerror(ENOENT);
    return FileFailure("cannot open file: " + why, ec ? ec.value() : ENOENT);
  }
  // Checked before fopen, because opening a FIFO could wait for a writer and a device such as
  // /dev/zero never ends.
  if (!fs::is_regular_file(status)) {
    return FileFailure("cannot open file: not a regular file");
  }
  errno = 0;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    // Copied at once, since building the message may change errno.
    const int err = errno;
    return FileFailure("cannot open file: " + ErrnoText(err), err);
  }
  text.clear();
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    // Tested before appending, so text never exceeds the limit: 16777216 bytes pass, one more
    // fails. On this failure text keeps the part already read.
    if (text.size() + got > kMaxDataFileBytes) {
      return FileFailure("cannot read file: it is too large for a data file");
    }
    text.append(buffer, got);
  }
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(file.get())) return FileFailure("cannot read file: read error");
  return sys::Status::Ok();
}

sys::Status SaveFileSafely(const std::string& path, const std::string& text,
                           const std::function<sys::Status()>& accept, const SaveOptions& options) {
  sys::ReplaceOptions replace;
  replace.force = options.force;
  replace.durable = options.durable;
  // The callback can only answer yes or no, so the full status from accept is kept here.
  sys::Status verdict = sys::Status::Ok();
  sys::ReplaceDetails details;
  const sys::Status result =
      sys::ReplaceFile(path, text, replace,
                       accept ? std::function<bool()>([&] { return (verdict = accept()).ok(); })
                              : std::function<bool()>(),
                       *options.disk, &details);
  // Must come before the general failure path, where FailureReason has only an empty text for a
  // declined save.
  if (result.Is(sys::ReplaceStep::kDeclined)) return verdict;
  return result.ok() ? sys::Status::Ok()
                     : FileFailure(FailureReason(result, details), result.error());
}

}  // namespace data
