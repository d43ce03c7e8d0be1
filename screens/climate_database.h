#pragma once
// The two database files of typical desiccation and climate values, read in
// the current directory by their database screens:
//   FDESICAT.DAT  records of 4 lines: a number; the site name (the whole
//                 line); a number and the plasticity index; a number, the
//                 desiccation limit, the shrinkage limit and the maximum
//                 depth of second-stage drying.
//   EVAPRECI.DAT  records of 14 lines: a number; the site name; twelve month
//                 lines, January to December: a number, the Class A pan
//                 evaporation potential, the rainfall.
// Numbers are separated by blanks; the leading number of each numeric line is
// read and ignored. A file is taken whole or not at all: the screens change
// nothing unless every record was read, so a damaged file never leaves half
// a site in the problem.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/problem_data.h"
#include "screens/database_read.h"

namespace screens {

inline constexpr const char* kDesiccationDatabaseFile = "FDESICAT.DAT";
inline constexpr const char* kClimateDatabaseFile = "EVAPRECI.DAT";

// Characters of the site name in each list.
inline constexpr int kDesiccationSiteWidth = 33;
inline constexpr int kClimateSiteWidth = 25;

// A list longer than this cannot be addressed by an INTEGER index: refused.
inline constexpr int kMaxDatabaseRecords = 32767;

struct DesiccationRecord {
  std::string site;  // line 2 as it stands
  float plasticityIndex = 0;
  float desiccationLimit = 0;
  float shrinkageLimit = 0;
  float maxDryingDepth = 0;
};

struct ClimateRecord {
  std::string site;
  std::array<float, data::kMonths> evaporation{};  // January first
  std::array<float, data::kMonths> rainfall{};
};

// Parses the text of a database file. Accepted beyond the layout: CR LF, LF
// or CR line ends, a last line without its line end, blank lines and a DOS
// end-of-file mark (Ctrl-Z) after the last record. Refused: an empty file, a
// file that ends inside a record, a numeric line with a comma, with another
// count of numbers or with a token that is not a number, and a number beyond
// the single-precision range.
DatabaseRead<DesiccationRecord> ParseDesiccationDatabase(std::string_view text);
DatabaseRead<ClimateRecord> ParseClimateDatabase(std::string_view text);

// The path of `fileName` in `directory`, its name matched without regard to
// case (the exact spelling first); "" when there is none.
std::string FindDatabaseFile(const std::string& directory, const std::string& fileName);

// Finds, reads and parses the database in `directory` (the current one by default).
DatabaseRead<DesiccationRecord> ReadDesiccationDatabase(const std::string& directory = ".");
DatabaseRead<ClimateRecord> ReadClimateDatabase(const std::string& directory = ".");

// The site name as a list shows it: exactly `width` characters, cut or filled
// with blanks on the right; control characters become blanks.
std::string FitSiteName(std::string_view site, int width);

// The "ERROR!!" text for a database that cannot be used: two lines.
std::string DatabaseErrorMessage(const std::string& fileName, const std::string& reason);

}  // namespace screens
