/*
 * Reads up to three results files into float columns, after stat has told which of them exist.
 * Each file gets its own stream and ResultsReader and is consumed strictly in file order, so a
 * count has to be read before the lines it governs. Foundation, fill and history follow one
 * another, and the first failure stops the rest. Columns filled before a failure stay in the
 * caller's output, so the returned status must be looked at before they are used.
 */
#include "python/results_columns.h"

#include <sys/stat.h>

#include <fstream>

#include "plotter/plot_context.h"
#include "plotter/results_reader.h"
#include "plotter/sketran.h"

namespace kavro {
namespace {

using plotter::ReadStatus;
using plotter::ResultsReader;

std::string AtLine(const std::string& path, const ResultsReader& reader) {
  return path + ", line " + std::to_string(reader.LineNumber());
}

sys::Status Corrupt(std::string message) {
  return sys::Status::Failure(sys::Code::kCorruption, std::move(message));
}

sys::Status FieldTooLong(const std::string& path, const ResultsReader& reader) {
  return Corrupt("Error: a field longer than " + std::to_string(ResultsReader::kMaxField) +
                 " characters in " + AtLine(path, reader));
}

sys::Status CannotOpen(const std::string& path) {
  return sys::Status::Failure(sys::Code::kIOError, "Error: cannot open " + path);
}

// True for whatever stat finds, also a folder or a file this user may not read; whether it opens
// is tested separately by the readers.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The level header of a foundation profile file.
sys::Status ReadLevels(ResultsReader& reader, const std::string& path,
                       std::vector<double>& levels) {
  std::int16_t count = 0;
  if (reader.Read(count) != ReadStatus::kSuccess) {
    // An overlong field also arrives here as a failed read, so it is asked about before the two
    // general messages.
    if (reader.FieldTooLong()) return FieldTooLong(path, reader);
    if (reader.LineNumber() == 0) return Corrupt("Error: " + path + " is empty");
    return Corrupt("Error: cannot read the level count in " + AtLine(path, reader));
  }
  if (count > plotter::kLevelCapacity) {
    return Corrupt("Error: more than 25 levels in " + AtLine(path, reader));
  }
  // A count of zero or less reads no levels and still succeeds.
  for (int i = 0; i < count; ++i) {
    double level = 0;
    if (reader.Read(std::span<double>(&level, 1)) != ReadStatus::kSuccess) {
      return reader.FieldTooLong()
                 ? FieldTooLong(path, reader)
                 : Corrupt("Error: cannot read a level in " + AtLine(path, reader));
    }
    levels.push_back(level);
  }
  return sys::Status::Ok();
}

}  // namespace

sys::Status ReadProfileColumns(const std::string& path, int plotKind, ProfileColumns& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return CannotOpen(path);
  out.present = true;
  ResultsReader reader(in);
  if (plotKind == 1) {
    if (sys::Status levels = ReadLevels(reader, path, out.levels); !levels.ok()) return levels;
  }
  // The 0 covers a first read that leaves the count untouched: the loop is then not entered.
  std::int16_t pointCount = 0;
  ReadStatus status = reader.Read(pointCount);
  while (status != ReadStatus::kEndOfFile && pointCount > 0) {
    ProfileBlock block;
    // Only the end of the file stops a block at its time; any other failed read goes on to the
    // point lines.
    if (reader.Read(std::span<float>(&block.time, 1)) == ReadStatus::kEndOfFile) break;
    const auto n = static_cast<std::size_t>(pointCount);
    std::vector<float>* columns[4] = {&block.height, &block.excessPoreWaterPressure,
                                      &block.effectiveStress, &block.voidRatio};
    // A value a failed read did not reach keeps the one of the block before
    // (0 after a change of the point count), as on SKETRAN's frames.
    const ProfileBlock* before =
        !out.blocks.empty() && out.blocks.back().height.size() == n ? &out.blocks.back() : nullptr;
    // These point into out.blocks, so they hold only until the push_back below, which may move the
    // blocks; each round sets them afresh.
    const std::vector<float>* previous[4] = {};
    if (before) {
      previous[0] = &before->height;
      previous[1] = &before->excessPoreWaterPressure;
      previous[2] = &before->effectiveStress;
      previous[3] = &before->voidRatio;
    }
    for (std::vector<float>* c : columns) c->resize(n);
    bool complete = true;
    for (std::size_t j = 0; j < n; ++j) {
      float line[4];
      // Each point starts from the same point of the block before, not from the line above it:
      // with 1 2 3 4 there and only 5 6 read here, 5 6 3 4 is stored.
      for (int q = 0; q < 4; ++q) line[q] = before ? (*previous[q])[j] : 0.0F;
      if (reader.Read(line) == ReadStatus::kEndOfFile) {
        complete = false;
        break;
      }
      for (int q = 0; q < 4; ++q) (*columns[q])[j] = line[q];
    }
    // A block cut off by the end of the file is dropped before push_back, so the stored blocks
    // have four columns of equal length.
    if (!complete) break;
    out.blocks.push_back(std::move(block));
    status = reader.Read(pointCount);
  }
  return reader.FieldTooLong() ? FieldTooLong(path, reader) : sys::Status::Ok();
}

sys::Status ReadHistoryColumns(const std::string& path, HistoryColumns& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return CannotOpen(path);
  out.present = true;
  ResultsReader reader(in);
  float pair[2] = {0, 0};
  ReadStatus status;
  while ((status = reader.Read(pair)) != ReadStatus::kEndOfFile) {
    // Stricter than the profile reading: a failed read is an error here, so no value of the pair
    // before is carried over into the columns.
    if (status != ReadStatus::kSuccess)
      return Corrupt("Error: cannot read " + AtLine(path, reader));
    out.time.push_back(pair[0]);
    out.surfaceElevation.push_back(pair[1]);
  }
  return reader.FieldTooLong() ? FieldTooLong(path, reader) : sys::Status::Ok();
}

sys::Status ReadResultsColumns(const std::string& base, ResultsColumns& out) {
  const std::array<std::string, 3> names = plotter::ResultsFileNames(base);
  // All three are looked up before one is opened, so that a file which exists but cannot be opened
  // gives kIOError and does not pass for a missing one.
  const bool present[3] = {Exists(names[0]), Exists(names[1]), Exists(names[2])};
  if (!present[0] && !present[1] && !present[2]) {
    return sys::Status::Failure(
        sys::Code::kNotFound, "no results files " + names[0] + ", " + names[1] + " or " + names[2]);
  }
  // The default status has to be ok, or a run without its foundation file would skip the other two
  // as well.
  sys::Status status;
  if (present[0]) status = ReadProfileColumns(names[0], 1, out.foundation);
  if (status.ok() && present[1]) status = ReadProfileColumns(names[1], 2, out.fill);
  if (status.ok() && present[2]) status = ReadHistoryColumns(names[2], out.history);
  return status;
}

}  // namespace kavro
