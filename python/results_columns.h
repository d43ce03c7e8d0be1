#pragma once
// KAVRO's three results files read into columns, for scripts: every block of
// a profile file with all four values of its point lines, the levels of the
// foundation file, the surface elevation history. The reading follows
// SKETRAN's rules and stops with SKETRAN's messages; the values land in
// growing float arrays that the caller takes over without a copy.

#include <cstdint>
#include <string>
#include <vector>

#include "system/status.h"

namespace kavro {

// One profile block: its time and, per point line, the height of solids and
// the three quantities.
struct ProfileBlock {
  float time = 0;
  std::vector<float> height;
  std::vector<float> excessPoreWaterPressure;
  std::vector<float> effectiveStress;
  std::vector<float> voidRatio;
};

struct ProfileColumns {
  bool present = false;        // the file exists
  std::vector<double> levels;  // foundation file only
  std::vector<ProfileBlock> blocks;
};

struct HistoryColumns {
  bool present = false;
  std::vector<float> time;
  std::vector<float> surfaceElevation;
};

struct ResultsColumns {
  ProfileColumns foundation;  // BASE.skc
  ProfileColumns fill;        // BASE.skd
  HistoryColumns history;     // BASE.kvp
};

// Reads a profile file (`plotKind` 1 with its level header, 2 without). A
// file that ends inside a block keeps the complete blocks before it, as
// SKETRAN draws them. Fails with sys::Code::kIOError when the file cannot be
// opened, sys::Code::kCorruption where SKETRAN would stop on it.
sys::Status ReadProfileColumns(const std::string& path, int plotKind, ProfileColumns& out);
// Reads a surface elevation history: every complete pair of values.
sys::Status ReadHistoryColumns(const std::string& path, HistoryColumns& out);

// The three files of run `base` (BASE.skc, BASE.skd, BASE.kvp, as SKETRAN
// names them). A missing file is left out (`present` false); fails with
// sys::Code::kNotFound when none exists, as above when one cannot be read.
sys::Status ReadResultsColumns(const std::string& base, ResultsColumns& out);

}  // namespace kavro
