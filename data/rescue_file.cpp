#include "data/rescue_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/data_file.h"
#include "data/restart_file.h"

namespace data {
namespace {

constexpr int kNamesToTry = 100;

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes all of `text` to `fd` and flushes it to disk; false with errno set.
bool WriteAndFlush(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return fsync(fd) == 0;
}

}  // namespace

std::string RescueFileName(std::time_t when, int attempt) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = std::string("VARDELO-RESCUE-") + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".KVI";
}

FileResult WriteRescueFile(const ProblemData& problem, bool restart, const std::string& folder,
                           std::time_t when, std::string* path) {
  // The title line as the writers make it, so that the file reads back as
  // its kind; every other value as the user left it.
  auto copy = std::make_unique<ProblemData>(problem);
  copy->FileKind = restart ? kRestartDataKind : kInputDataKind;
  if (copy->ContinuationOption == 0) copy->ContinuationOption = 1;
  std::string why;
  const std::string text = restart ? FormatRestartFile(*copy, &why) : FormatDataFile(*copy, &why);
  if (text.empty()) return FileResult::DataIncorrect(why);

  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (int attempt = 1; attempt <= kNamesToTry; ++attempt) {
    const std::string candidate = prefix + RescueFileName(when, attempt);
    const int fd =
        open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return FileResult::Failure(Reason("cannot create file"));
    }
    if (!WriteAndFlush(fd, text)) {
      FileResult failed = FileResult::Failure(Reason("cannot write file"));
      close(fd);
      unlink(candidate.c_str());  // ours, and incomplete
      return failed;
    }
    if (close(fd) != 0) {
      FileResult failed = FileResult::Failure(Reason("cannot write file"));
      unlink(candidate.c_str());
      return failed;
    }
    // The new name itself survives a crash once the folder is flushed too.
    const int dir = open(prefix.empty() ? "." : prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
    if (path) *path = candidate;
    return FileResult::Success();
  }
  return FileResult::Failure("no free name for a rescue file");
}

}  // namespace data
