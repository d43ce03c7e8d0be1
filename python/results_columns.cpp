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

std::string FieldTooLong(const std::string& path, const ResultsReader& reader) {
  return "Error: a field longer than " + std::to_string(ResultsReader::kMaxField) +
         " characters in " + AtLine(path, reader);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The level header of a foundation profile file.
bool ReadLevels(ResultsReader& reader, const std::string& path, std::vector<double>& levels,
                std::string& error) {
  std::int16_t count = 0;
  if (reader.Read(count) != ReadStatus::kSuccess) {
    if (reader.FieldTooLong()) {
      error = FieldTooLong(path, reader);
    } else if (reader.LineNumber() == 0) {
      error = "Error: " + path + " is empty";
    } else {
      error = "Error: cannot read the level count in " + AtLine(path, reader);
    }
    return false;
  }
  if (count > plotter::kLevelCapacity) {
    error = "Error: more than 25 levels in " + AtLine(path, reader);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    double level = 0;
    if (reader.Read(std::span<double>(&level, 1)) != ReadStatus::kSuccess) {
      error = reader.FieldTooLong() ? FieldTooLong(path, reader)
                                    : "Error: cannot read a level in " + AtLine(path, reader);
      return false;
    }
    levels.push_back(level);
  }
  return true;
}

}  // namespace

bool ReadProfileColumns(const std::string& path, int plotKind, ProfileColumns& out,
                        std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Error: cannot open " + path;
    return false;
  }
  out.present = true;
  ResultsReader reader(in);
  if (plotKind == 1 && !ReadLevels(reader, path, out.levels, error)) return false;
  std::int16_t pointCount = 0;
  ReadStatus status = reader.Read(pointCount);
  while (status != ReadStatus::kEndOfFile && pointCount > 0) {
    ProfileBlock block;
    if (reader.Read(std::span<float>(&block.time, 1)) == ReadStatus::kEndOfFile) break;
    const auto n = static_cast<std::size_t>(pointCount);
    std::vector<float>* columns[4] = {&block.height, &block.excessPoreWaterPressure,
                                      &block.effectiveStress, &block.voidRatio};
    // A value a failed read did not reach keeps the one of the block before
    // (0 after a change of the point count), as on SKETRAN's frames.
    const ProfileBlock* before =
        !out.blocks.empty() && out.blocks.back().height.size() == n ? &out.blocks.back() : nullptr;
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
      for (int q = 0; q < 4; ++q) line[q] = before ? (*previous[q])[j] : 0.0F;
      if (reader.Read(line) == ReadStatus::kEndOfFile) {
        complete = false;
        break;
      }
      for (int q = 0; q < 4; ++q) (*columns[q])[j] = line[q];
    }
    if (!complete) break;
    out.blocks.push_back(std::move(block));
    status = reader.Read(pointCount);
  }
  if (reader.FieldTooLong()) {
    error = FieldTooLong(path, reader);
    return false;
  }
  return true;
}

bool ReadHistoryColumns(const std::string& path, HistoryColumns& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Error: cannot open " + path;
    return false;
  }
  out.present = true;
  ResultsReader reader(in);
  float pair[2] = {0, 0};
  ReadStatus status;
  while ((status = reader.Read(pair)) != ReadStatus::kEndOfFile) {
    if (status != ReadStatus::kSuccess) {
      error = "Error: cannot read " + AtLine(path, reader);
      return false;
    }
    out.time.push_back(pair[0]);
    out.surfaceElevation.push_back(pair[1]);
  }
  if (reader.FieldTooLong()) {
    error = FieldTooLong(path, reader);
    return false;
  }
  return true;
}

bool ReadResultsColumns(const std::string& base, ResultsColumns& out, std::string& error) {
  const std::array<std::string, 3> names = plotter::ResultsFileNames(base);
  bool any = false;
  if (Exists(names[0])) {
    any = true;
    if (!ReadProfileColumns(names[0], 1, out.foundation, error)) return false;
  }
  if (Exists(names[1])) {
    any = true;
    if (!ReadProfileColumns(names[1], 2, out.fill, error)) return false;
  }
  if (Exists(names[2])) {
    any = true;
    if (!ReadHistoryColumns(names[2], out.history, error)) return false;
  }
  if (!any) error = "no results files " + names[0] + ", " + names[1] + " or " + names[2];
  return any;
}

}  // namespace kavro
