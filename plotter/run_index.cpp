/*
 * Open reads the file once and notes where each block's points start, Find looks a block up by
 * time, and ReadBlock seeks back to read its points. Open must come first, and a pointer from Find
 * holds only while the index is unchanged.
 */
#include "plotter/run_index.h"

#include <algorithm>
#include <cmath>

namespace plotter {

bool SameBlockTime(float a, float b) {
  return std::fabs(static_cast<double>(a) - b) <=
         1e-6 * std::max(std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b)));
}

sys::Status RunIndex::Open(const std::string& fileName, int plotKind) {
  in_.open(fileName, std::ios::binary);
  if (!in_) return sys::Status::Error("Error: cannot open " + fileName);
  reader_ = std::make_unique<ResultsReader>(in_);
  ResultsReader& reader = *reader_;
  if (plotKind == 1) {
    // The levels are the main run's; this run's are only passed over.
    std::int16_t levelCount = 0;
    if (reader.Read(levelCount) != ReadStatus::kSuccess) return sys::Status::Ok();
    double level = 0;
    for (int i = 0; i < levelCount; ++i) {
      // Only end of file stops here; a bad level still uses up its line.
      if (reader.Read(std::span<double>(&level, 1)) == ReadStatus::kEndOfFile) {
        return sys::Status::Ok();
      }
    }
  }
  float point[4] = {0, 0, 0, 0};
  for (;;) {
    Block block;
    // A bad count leaves the fresh block's 0 in place, so it ends the reading too.
    if (reader.Read(block.pointCount) == ReadStatus::kEndOfFile || block.pointCount <= 0) break;
    if (reader.Read(std::span<float>(&block.time, 1)) == ReadStatus::kEndOfFile) break;
    block.points = reader.Tell();
    bool complete = true;
    for (int j = 0; j < block.pointCount && complete; ++j) {
      complete = reader.Read(point, 0) != ReadStatus::kEndOfFile;
    }
    if (!complete) break;
    blocks_.push_back(block);
  }
  std::stable_sort(blocks_.begin(), blocks_.end(),
                   [](const Block& a, const Block& b) { return a.time < b.time; });
  return sys::Status::Ok();
}

const RunIndex::Block* RunIndex::Find(float time) const {
  // The factor widens the window because SameBlockTime scales by the larger of the two times. For
  // time 100 the window is about 0.0001 each way, and SameBlockTime decides within it.
  const double tolerance = 1e-6 * std::fabs(static_cast<double>(time)) * 1.000001;
  auto it =
      std::lower_bound(blocks_.begin(), blocks_.end(), static_cast<double>(time) - tolerance,
                       [](const Block& b, double t) { return static_cast<double>(b.time) < t; });
  for (; it != blocks_.end() && static_cast<double>(it->time) <= time + tolerance; ++it) {
    if (SameBlockTime(it->time, time)) return &*it;
  }
  return nullptr;
}

bool RunIndex::ReadBlock(const Block& block, int quantity, std::span<float> yValues,
                         std::span<float> xValues) {
  if (!reader_ || quantity < 1 || quantity > 3) return false;
  reader_->Seek(block.points);
  // Quantity 2 gives 0b0101: column 0 holds y, column 2 holds x.
  const std::uint32_t columns = 1u | 1u << quantity;
  const std::size_t count = std::min(yValues.size(), xValues.size());
  for (std::size_t j = 0; j < count; ++j) {
    // Cleared for each line, so a bad field gives 0, not the previous line's value.
    float line[4] = {0, 0, 0, 0};
    if (reader_->Read(line, columns) == ReadStatus::kEndOfFile) return false;
    yValues[j] = line[0];
    xValues[j] = line[quantity];
  }
  return true;
}

}  // namespace plotter
