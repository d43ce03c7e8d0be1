/*
 * Writes a problem to a new file under a free, time-stamped name, even when the problem is
 * incomplete. WriteRescueFile works on a copy: it sets the title codes, fits the counts into their
 * tables, formats the text and only then tries names until one can be created. The counts must be
 * fitted before formatting, and a formatting failure ends the work before a file exists.
 */
#include "data/rescue_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/data_file.h"
#include "data/file_layout.h"
#include "data/number_field.h"
#include "data/restart_file.h"
#include "system/file_replacement.h"

namespace data {
namespace {

// The names run from the plain one to the one ending in -100.
constexpr int kNamesToTry = 100;

// Holds `count` within low..high, saying so in `changes` when it moves.
void Fit(int16_t& count, int low, int high, const std::string& what,
         std::vector<std::string>& changes) {
  // std::clamp needs low <= high, which the inner max ensures.
  const int fitted = std::clamp<int>(count, low, std::max(low, high));
  if (fitted == count) return;
  changes.push_back(what + " " + std::to_string(count) + " was written as " +
                    std::to_string(fitted));
  count = static_cast<int16_t>(fitted);
}

}  // namespace

std::vector<std::string> FitCountsIntoTables(ProblemData& problem, bool restart) {
  std::vector<std::string> changes;
  int materials = 0;
  if (restart) {
    Fit(problem.NumNewFillMaterials, 0, kMaxMaterials, "the number of new materials", changes);
    Fit(problem.NumNewFillLayers, 0, kMaxScheduleRows - 1, "the number of new layers", changes);
    materials = problem.NumNewFillMaterials;
  } else {
    Fit(problem.NumFoundationLayers, 0, kMaxFoundationLayers, "the number of foundation layers",
        changes);
    Fit(problem.NumFoundationMaterials, 0, kMaxMaterials, "the number of foundation materials",
        changes);
    // The foundation count must be fitted first, because it sets the room left here: 40 foundation
    // materials become 30 and leave 0 for the fill, while 1 leaves 29.
    Fit(problem.NumFillMaterials, 0, kMaxMaterials - problem.NumFoundationMaterials,
        "the number of fill materials", changes);
    Fit(problem.NumScheduleRows, 0, kMaxScheduleRows, "the number of schedule rows", changes);
    materials = MaterialRowCount(problem);
  }
  // The counts are within their limits by now, so c stays inside the table.
  for (int c = 1; c <= materials; ++c) {
    float& points = problem.Material[c][kCurvePointCount];
    // A negative result means that the count is not usable, and the full 60 points are written
    // instead, so that no point in the table is dropped.
    if (CurvePointCount(WrittenValue(points)) >= 0) continue;
    char was[32];
    std::snprintf(was, sizeof was, "%g", static_cast<double>(points));
    changes.push_back("the number of points of material " + std::to_string(c) + " " + was +
                      " was written as " + std::to_string(kMaxPoints));
    points = static_cast<float>(kMaxPoints);
  }
  return changes;
}

std::string RescueFileName(std::time_t when, int attempt) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = std::string("VARDELO-RESCUE-") + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".KVI";
}

sys::Status WriteRescueFile(const ProblemData& problem, bool restart, const std::string& folder,
                            std::time_t when, std::string* path, std::vector<std::string>* fitted) {
  // The title line as the writers make it, so that the file reads back as
  // its kind; every other value as the user left it, where its table has room.
  auto copy = std::make_unique<ProblemData>(problem);
  copy->FileKind = restart ? kRestartDataKind : kInputDataKind;
  if (copy->ContinuationOption == 0) copy->ContinuationOption = 1;
  std::vector<std::string> changes = FitCountsIntoTables(*copy, restart);
  // Filled before formatting, so the caller gets the sentences even when a later step fails.
  if (fitted) *fitted = std::move(changes);
  const sys::Result<std::string> text = restart ? FormatRestartFile(*copy) : FormatDataFile(*copy);
  if (!text.ok()) return text.status;

  // An empty folder leaves the bare name, which is relative to the current directory.
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (int attempt = 1; attempt <= kNamesToTry; ++attempt) {
    const std::string candidate = prefix + RescueFileName(when, attempt);
    const sys::Status made = sys::CreateNewFile(candidate, text.value);
    // A name counts as taken only when the creating step itself reports EEXIST. The same error
    // from a later step is a failure of the write, and trying another name would hide it.
    const bool created = !made.Is(sys::ReplaceStep::kCreate);
    if (!created && made.error() == EEXIST) continue;
    // Other errors end the search at once instead of repeating for each name.
    if (!made.ok()) {
      const char* what = created ? "cannot write file" : "cannot create file";
      return FileFailure(std::string(what) + ": " + std::strerror(made.error()), made.error());
    }
    // Set on success only; after a failure the caller's string is unchanged.
    if (path) *path = candidate;
    return sys::Status::Ok();
  }
  return FileFailure("no free name for a rescue file");
}

}  // namespace data
