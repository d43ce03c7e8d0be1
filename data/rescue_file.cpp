#include "data/rescue_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "system/file_replacement.h"

namespace data {
namespace {

constexpr int kNamesToTry = 100;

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
    const sys::ReplaceResult made = sys::CreateNewFile(candidate, text);
    if (made.step == sys::ReplaceResult::Step::kCreate && made.error == EEXIST) continue;
    if (!made.ok()) {
      const char* what = made.step == sys::ReplaceResult::Step::kCreate ? "cannot create file"
                                                                        : "cannot write file";
      return FileResult::Failure(std::string(what) + ": " + std::strerror(made.error));
    }
    if (path) *path = candidate;
    return FileResult::Success();
  }
  return FileResult::Failure("no free name for a rescue file");
}

}  // namespace data
