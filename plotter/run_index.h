#pragma once
// Another run's profile file, set beside the main run's frames: an index of
// its blocks (time, point count and where the point lines start) built in
// one reading, so that the block of a given time can be read again on each
// of the three passes without holding the file's curves.

#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "plotter/results_reader.h"
#include "system/status.h"

namespace plotter {

// True when two block times are the same time: equal within a relative 1e-6.
bool SameBlockTime(float a, float b);

class RunIndex {
 public:
  struct Block {
    float time = 0;
    std::int16_t pointCount = 0;
    ResultsReader::Mark points;  // the first point line
  };

  // Reads `fileName` (PlotKind 1 with its level header, or 2) through once.
  // Fails when it cannot be opened, with the message the program writes. A
  // file that ends inside a block keeps the complete blocks before it.
  sys::Status Open(const std::string& fileName, int plotKind);

  // The block of `time` (the first of the file when several match), or null.
  const Block* Find(float time) const;
  // Reads the block's points for `quantity` (1 to 3) into the spans, which
  // hold pointCount values each. False when the file no longer gives them.
  bool ReadBlock(const Block& block, int quantity, std::span<float> yValues,
                 std::span<float> xValues);

  std::size_t BlockCount() const { return blocks_.size(); }

 private:
  std::ifstream in_;
  std::unique_ptr<ResultsReader> reader_;
  std::vector<Block> blocks_;  // sorted by time, file order among equals
};

}  // namespace plotter
