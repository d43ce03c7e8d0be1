#pragma once
// The material property database Maproper.dat: typical soils, each with its
// site, soil class, plasticity index, initial void ratio and a curve of void
// ratio, effective stress and permeability. A record is read as items in
// order (an item ends at a comma or a line end, a number also at a blank):
//   a number alone on its line (not used)
//   the site: the whole next line
//   a number (not used), the soil class (one word), a number (not used),
//   the plasticity index, the initial void ratio, a number (not used),
//   the number of points n
//   n lines of four numbers separated by blanks: point number (not used),
//   void ratio, effective stress, permeability.
// The reader takes nothing on trust: a record that breaks the form, or
// declares more points than a curve holds, ends the read with the line where
// it was found, so a caller never copies a curve that was read in part.

#include <string>
#include <string_view>
#include <vector>

#include "data/problem_data.h"
#include "screens/database_read.h"

namespace screens {

inline constexpr const char* kMaterialDatabaseFile = "Maproper.dat";

struct SoilRecord {
  std::string site;
  std::string soilClass;
  float plasticityIndex = 0;
  float initialVoidRatio = 0;
  std::vector<data::CurvePoint> points;  // 1 to 60
};

using MaterialRead = DatabaseRead<SoilRecord>;

// Parses records from the start of `text`. With lastRecord >= 0 it stops once
// record lastRecord (from 0) has been read whole; a text that ends before it
// is malformed. With lastRecord < 0 it reads every record to the end.
MaterialRead ParseMaterialDatabase(std::string_view text, int lastRecord = -1);

// The same for the file at `path`, which is opened, read and closed here.
// Reads `path`; a bare name missing from the current folder is read from the
// share folder's copy when there is one (shipped/shipped_files.h).
MaterialRead ReadMaterialDatabase(const std::string& path, int lastRecord = -1);

// The list line of a record: site (25), soil class (14), plasticity index as
// a data-file number field without its trailing blank (12), initial void
// ratio in the "0.00" form (5); each cut or padded with blanks.
std::string SoilListEntry(const SoilRecord& record);

// The two-line "ERROR!!" message for a failed read; empty for a good one.
std::string DatabaseMessage(const MaterialRead& read);

}  // namespace screens
