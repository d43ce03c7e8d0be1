// The reader of the material property database Maproper.dat, and the shipped file.

#include "screens/material_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/diagnostics.h"
#include "screens/screen_test_support.h"
#include "shipped/shipped_files.h"

namespace screens {
namespace {

using Code = DatabaseCode;

// A record in the file's form; `points` lines follow its count line.
std::string Record(const std::string& site, const std::string& items, int points,
                   const std::string& first = "1") {
  std::string s = first + "\n" + site + "\n" + items + "\n";
  for (int j = 1; j <= points; ++j)
    s += std::to_string(j) + " " + std::to_string(3.0 - 0.1 * j) + " " + std::to_string(j) +
         " 1.5E-04\n";
  return s;
}

TEST(MaterialDatabaseTest, ReadsRecordsItemByItem) {
  // Items may share a line (commas) or stand on lines of their own; CR LF and
  // blank lines between records are taken as they come.
  const std::string text =
      "1\r\nTypical CH clay, dredged  \r\n0,CH,0,55,5.2,0,3\r\n"
      "1 5.2 0.01 2.5E-03\r\n2 4.1 1 4.0E-04\r\n3  2.9\t100 .00012\r\n\r\n"
      "2\nTypical ML silt\n7\nML\n0\n4\n1.6\n0\n2\n\n1 1.6 0.01 1E-02\n2 1.1 10 1E-03\n\n";
  // Without a record number the parser reads to the end of the text, and the blank lines there
  // must not be taken for the start of a third record.
  MaterialRead read = ParseMaterialDatabase(text);
  // ASSERT rather than EXPECT, because the lines below index into the records.
  ASSERT_TRUE(read.ok()) << read.status.message() << " at line " << read.line;
  ASSERT_EQ(read.records.size(), 2u);
  const SoilRecord& a = read.records[0];
  // The site is taken as a whole line, so its comma does not split it; only the trailing blanks
  // go.
  EXPECT_EQ(a.site, "Typical CH clay, dredged");
  EXPECT_EQ(a.soilClass, "CH");
  EXPECT_EQ(a.plasticityIndex, 55);
  EXPECT_EQ(a.initialVoidRatio, 5.2f);
  // The file gives void ratio before stress, the struct stress before void ratio. The line "1 5.2
  // 0.01 2.5E-03" therefore becomes stress 0.01 and void ratio 5.2, and its leading point number
  // is dropped.
  EXPECT_EQ(a.points, (std::vector<data::CurvePoint>{
                          {.stress = 0.01f, .voidRatio = 5.2f, .permeability = 2.5E-03f},
                          {.stress = 1, .voidRatio = 4.1f, .permeability = 4.0E-04f},
                          {.stress = 100, .voidRatio = 2.9f, .permeability = .00012f}}));
  const SoilRecord& b = read.records[1];
  EXPECT_EQ(b.site, "Typical ML silt");
  EXPECT_EQ(b.soilClass, "ML");
  EXPECT_EQ(b.plasticityIndex, 4);
  // The blank line between this record's count and its first point is skipped and not read as an
  // empty point line.
  EXPECT_EQ(b.points.size(), 2u);
  EXPECT_EQ(b.points[1],
            (data::CurvePoint{.stress = 10, .voidRatio = 1.1f, .permeability = 1E-03f}));
}

TEST(MaterialDatabaseTest, RefusesWhatBreaksTheForm) {
  const std::string good = Record("Typical CL clay", "0,CL,0,20,2.5,0,2", 2);
  struct Case {
    std::string name, text;
    Code code;
    int line;
  };
  const Case cases[] = {
      {"empty", "", Code::kEmpty, 1},
      {"only blanks", " \n\r\n\t\n", Code::kEmpty, 1},
      {"not a number first", "x\nsite\n", Code::kMalformed, 1},
      {"first number not alone", "1 Typical\n0,CL,0,20,2.5,0,1\n1 1 1 1\n", Code::kMalformed, 1},
      {"no site", "1\n", Code::kMalformed, 2},
      {"class with a blank", "1\nsite\n0,C L,0,20,2.5,0,1\n1 1 1 1\n", Code::kMalformed, 3},
      {"empty class", "1\nsite\n0,,0,20,2.5,0,1\n1 1 1 1\n", Code::kMalformed, 3},
      {"index not a number", "1\nsite\n0,CL,0,high,2.5,0,1\n1 1 1 1\n", Code::kMalformed, 3},
      {"no points", "1\nsite\n0,CL,0,20,2.5,0,0\n", Code::kMalformed, 3},
      {"half a point", "1\nsite\n0,CL,0,20,2.5,0,1.5\n1 1 1 1\n", Code::kMalformed, 3},
      {"61 points", Record("site", "0,CL,0,20,2.5,0,61", 61), Code::kTooManyPoints, 3},
      {"a point on the count line", "1\nsite\n0,CL,0,20,2.5,0,1 1 1 1 1\n", Code::kMalformed, 3},
      {"three numbers", "1\nsite\n0,CL,0,20,2.5,0,2\n1 1 1 1\n2 1 1\n", Code::kMalformed, 5},
      {"five numbers", "1\nsite\n0,CL,0,20,2.5,0,1\n1 1 1 1 1\n", Code::kMalformed, 4},
      {"a comma", "1\nsite\n0,CL,0,20,2.5,0,1\n1,1 1 1\n", Code::kMalformed, 4},
      {"beyond a SINGLE", "1\nsite\n0,CL,0,20,2.5,0,1\n1 1 1E39 1\n", Code::kMalformed, 4},
      {"cut short", good.substr(0, good.size() - 10), Code::kMalformed, 5},
      {"a broken second record", good + "2\nsite\n0,CL\n", Code::kMalformed, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MaterialRead read = ParseMaterialDatabase(c.text);
    EXPECT_EQ(read.status.CodeAs<Code>(), c.code) << read.status.message();
    // A bad point line is reported by its own number, not the next one, because the parser notes
    // the line before reading it: "three numbers" gives 5, not 6.
    EXPECT_EQ(read.line, c.line) << read.status.message();
    // ParseMaterialDatabase leaves the file name empty, so the message falls back to the default
    // database name.
    EXPECT_FALSE(DatabaseMessage(read).empty());
  }
}

TEST(MaterialDatabaseTest, StopsOnceTheChosenRecordIsWhole) {
  const std::string text = Record("one", "0,CL,0,20,2.5,0,2", 2) +
                           Record("two", "0,CH,0,40,4.5,0,3", 3) + "3\nbroken\n0,,\n";
  // Records count from 0, so 1 asks for "two". The parser returns as soon as two records are whole
  // and does not reach the broken third.
  MaterialRead read = ParseMaterialDatabase(text, 1);
  ASSERT_TRUE(read.ok()) << read.status.message();
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[1].site, "two");
  EXPECT_EQ(read.records[1].points.size(), 3u);
  // Asking for record 2 does reach the broken text, whose soil class is empty.
  EXPECT_EQ(ParseMaterialDatabase(text, 2).status.CodeAs<Code>(), Code::kMalformed);
  EXPECT_EQ(ParseMaterialDatabase(Record("one", "0,CL,0,20,2.5,0,2", 2), 1).status.CodeAs<Code>(),
            Code::kMalformed)
      << "a record the file does not have";
}

TEST(MaterialDatabaseTest, ListEntriesHaveFixedFields) {
  struct Case {
    std::string site, soilClass;
    float index, voidRatio;
    std::string entry;
  };
  // The fields add up to 25 + 14 + 12 + 5 = 56 columns. A positive index has a blank in the place
  // of the sign, which -3 fills with its minus. Text too long is cut, not rounded: 123.456 is
  // formatted with two decimals and loses its last digit, giving 123.4. The Ü takes two bytes but
  // counts as one column.
  const Case cases[] = {
      {"Typical CH clay", "CH", 25, 2.5f,
       "Typical CH clay          CH             25         2.50 "},
      {"A site name longer than twenty-five", "CL-ML", 7.5f, 12.345f,
       "A site name longer than tCL-ML          7.5        12.35"},
      {"Überall", "OH", -3, 123.456f, "Überall                  OH            -3          123.4"},
      // Bytes that are not UTF-8 (an older code page) count one column each.
      {"\xff\xfe"
       "DOS site",
       "CH", 0, 0, "??DOS site               CH             0          0.00 "},
  };
  for (const Case& c : cases) {
    SoilRecord r{c.site, c.soilClass, c.index, c.voidRatio, {}};
    EXPECT_EQ(SoilListEntry(r), c.entry);
  }
}

TEST(MaterialDatabaseTest, TellsAMissingFileFromOneThatCannotBeRead) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("kv-matdb-" + std::to_string(getpid()));
  // A folder with a file's name exists but can't be read as a file, which is what separates
  // kUnreadable from kMissing.
  fs::create_directories(dir / "folder.dat");
  EXPECT_EQ(ReadMaterialDatabase((dir / "none.dat").string()).status.CodeAs<Code>(),
            Code::kMissing);
  EXPECT_EQ(ReadMaterialDatabase((dir / "folder.dat").string()).status.CodeAs<Code>(),
            Code::kUnreadable);
  fs::remove_all(dir);
}

// The current folder's Maproper.dat, else the share folder's copy; the
// messages name the file that was tried.
TEST(MaterialDatabaseTest, TheShareFolderWhenTheCurrentFolderHasNone) {
  namespace fs = std::filesystem;
  // The current folder and the share folder belong to the whole process, so both are put back
  // before the first expectation is checked.
  const fs::path previous = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("kv-matshare-" + std::to_string(getpid()));
  const std::string share = (dir / "share").string();
  fs::create_directories(dir / "work");
  fs::create_directories(share);
  fs::copy_file(std::string(KV_SOURCE_DIR) + "/examples/Maproper.dat", share + "/Maproper.dat");
  fs::current_path(dir / "work");
  shipped::SetShareFolder(share);

  // The work folder is still empty, so this read has to come from the share folder. The steps
  // below change the files between reads, so their order matters.
  MaterialRead shippedCopy = ReadMaterialDatabase(kMaterialDatabaseFile);
  { std::ofstream("Maproper.dat") << "1\nOwn soil\n"; }
  // The inner block above closed the stream, so the text is on disk by now. The own file is broken
  // on purpose: a failure here proves that it was read instead of the good shared copy.
  MaterialRead own = ReadMaterialDatabase(kMaterialDatabaseFile);
  // Without this the next read would find the own file again and not the emptied shared one.
  fs::remove("Maproper.dat");
  { std::ofstream(share + "/Maproper.dat", std::ios::trunc) << "\n"; }
  MaterialRead empty = ReadMaterialDatabase(kMaterialDatabaseFile);
  fs::remove_all(share);
  MaterialRead nowhere = ReadMaterialDatabase(kMaterialDatabaseFile);
  // DatabaseMessage looks up the share folder when it is called, so this text must be built before
  // the folder is reset below; later it would lack the "nor in" line.
  const std::string nowhereMessage = DatabaseMessage(nowhere);

  shipped::SetShareFolder("");
  fs::current_path(previous);
  fs::remove_all(dir);
  EXPECT_TRUE(shippedCopy.ok());
  EXPECT_EQ(shippedCopy.file, share + "/Maproper.dat");
  EXPECT_EQ(own.status.CodeAs<Code>(), Code::kMalformed) << "the user's own file wins";
  EXPECT_EQ(DatabaseMessage(own),
            "The Material Property Database Maproper.dat\ris not in the Expected Form (line 3).");
  EXPECT_EQ(DatabaseMessage(empty),
            "The Material Property Database " + share + "/Maproper.dat\rholds no Materials.");
  EXPECT_EQ(nowhereMessage,
            "The Material Property Database Maproper.dat\rwas not Found in the Current "
            "Directory\rnor in " +
                share + ".");
}

// The shipped database: at least eight typical soils, each curve of 10 to 20
// points compressing as the stress grows and losing permeability with it.
TEST(MaterialDatabaseTest, ShippedDatabaseHoldsTypicalSoils) {
  MaterialRead read = ReadMaterialDatabase(std::string(KV_SOURCE_DIR) + "/examples/Maproper.dat");
  ASSERT_TRUE(read.ok()) << read.status.message() << " at line " << read.line;
  EXPECT_GE(read.records.size(), 8u);
  for (const SoilRecord& r : read.records) {
    SCOPED_TRACE(r.site);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(r.site.rfind("Typical ", 0), 0u);
    // A longer site would be cut in the list line, which gives it 25 columns.
    EXPECT_LE(r.site.size(), 25u);
    EXPECT_GE(r.points.size(), 10u);
    EXPECT_LE(r.points.size(), 20u);
    // Equality is exact: both values must come out as the same single, so the database has to give
    // the same number in the header and in the first point.
    EXPECT_EQ(r.points.front().voidRatio, r.initialVoidRatio);
    // Starts at 1 because each point is compared with the one before it. The comparisons are
    // strict, so a repeated value fails too.
    for (size_t j = 1; j < r.points.size(); ++j) {
      EXPECT_LT(r.points[j].voidRatio, r.points[j - 1].voidRatio) << j;
      EXPECT_GT(r.points[j].stress, r.points[j - 1].stress) << j;
      EXPECT_LT(r.points[j].permeability, r.points[j - 1].permeability) << j;
    }
    // Both values fall along the curve, so if the last one is above zero, all the earlier ones are
    // too.
    EXPECT_GT(r.points.back().voidRatio, 0);
    EXPECT_GT(r.points.back().permeability, 0);
    // F5 on the list shows the curve warnings: a shipped curve raises none.
    for (const data::CurveFinding& f : data::CurveWarnings(r.points)) ADD_FAILURE() << f.sentence;
  }
}

}  // namespace
}  // namespace screens
