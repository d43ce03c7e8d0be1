// The readers of the desiccation and climate databases: good files, every
// way a file can be unusable, and the shipped examples.

#include "screens/climate_database.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "shipped/shipped_files.h"

namespace screens {
namespace {

// The third line is the same in each record, so the plasticity index is 25; its leading blank also
// exercises the skipping of blanks. `values` is the whole fourth line, with its own leading
// number.
std::string DesiccationRecordText(int n, const std::string& site, const std::string& values) {
  return std::to_string(n) + "\n" + site + "\n 40 25\n" + values + "\n";
}

// Twelve month lines "m e r" with e = m/10 and r = m/100.
std::string MonthLines() {
  std::string s;
  // std::to_string writes six decimals, so March becomes "3 0.300000 0.030000". The refusal test
  // further down searches for the start of that line.
  for (int m = 1; m <= 12; ++m)
    s +=
        std::to_string(m) + " " + std::to_string(m / 10.0) + " " + std::to_string(m / 100.0) + "\n";
  return s;
}

TEST(DesiccationDatabaseTest, ReadsEveryRecord) {
  std::string text = DesiccationRecordText(1, "Estuary, upper reach", "1 2.5 0.8 1.5") +
                     DesiccationRecordText(2, "Harbour", "2 3 1.25E-1 2");
  DatabaseRead<DesiccationRecord> read = ParseDesiccationDatabase(text);
  ASSERT_TRUE(read.ok()) << read.status.message();
  ASSERT_EQ(read.records.size(), 2u);
  // Commas are refused by ReadNumbers, and the name line never goes through it.
  EXPECT_EQ(read.records[0].site, "Estuary, upper reach") << "a comma in the name is kept";
  EXPECT_EQ(read.records[0].plasticityIndex, 25.0f);
  EXPECT_EQ(read.records[0].desiccationLimit, 2.5f);
  EXPECT_EQ(read.records[0].shrinkageLimit, 0.8f);
  EXPECT_EQ(read.records[0].maxDryingDepth, 1.5f);
  // 1.25E-1 is 0.125, which a float holds exactly, so the exponent form can be compared with plain
  // equality.
  EXPECT_EQ(read.records[1].shrinkageLimit, 0.125f);
}

TEST(DesiccationDatabaseTest, AcceptsTheLineEndsAndTrailersOfOtherSystems) {
  const std::string base = "1\nSite\n40 25\n1 2 3 4";
  // The first text has no final line end; the next four add trailers to it, one of them a Ctrl-Z.
  // The last three change the line ends or the blanks throughout. Literals are wrapped in
  // std::string because a braced list in a range-for needs one element type.
  for (const std::string& text :
       {base, base + "\n", base + "\r\n\r\n", base + "\n  \n\t\n", base + "\n\x1a",
        std::string("1\r\nSite\r\n40 25\r\n1 2 3 4\r\n"), std::string("1\rSite\r40 25\r1 2 3 4\r"),
        std::string(" 1\nSite\n\t40\t25 \n 1  2  3  4 \n")}) {
    SCOPED_TRACE(text);
    DatabaseRead<DesiccationRecord> read = ParseDesiccationDatabase(text);
    ASSERT_TRUE(read.ok()) << read.status.message();
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].site, "Site");
    // The last number of the last line, the one next to each trailer.
    EXPECT_EQ(read.records[0].maxDryingDepth, 4.0f);
  }
}

TEST(DesiccationDatabaseTest, RefusesAFileInAnotherForm) {
  struct Case {
    std::string text, reason;
  };
  const std::string good = DesiccationRecordText(1, "A", "1 2 3 4");
  const Case cases[] = {
      {"", "The file is empty."},
      {"\n \n", "The file is empty."},
      {good + "2\nB\n40 25\n", "The file ends inside a record (after line 7)."},
      {good + "2\n", "The file ends inside a record (after line 5)."},
      {good + "\n" + good, "Line 5 is not in the expected form."},
      {"x\nA\n40 25\n1 2 3 4\n", "Line 1 is not in the expected form."},
      {"1\nA\n40,25\n1 2 3 4\n", "Line 3 is not in the expected form."},
      {"1\nA\n25\n1 2 3 4\n", "Line 3 is not in the expected form."},
      {"1\nA\n40 25 7\n1 2 3 4\n", "Line 3 is not in the expected form."},
      {"1\nA\n40 25\n1 2 3\n", "Line 4 is not in the expected form."},
      {"1\nA\n40 25\n1 2 3 4 5\n", "Line 4 is not in the expected form."},
      {"1\nA\n40 25\n1 2 3 4a\n", "Line 4 is not in the expected form."},
      {"1\nA\n40 25\n1 2 inf 4\n", "Line 4 is not in the expected form."},
      {"1\nA\n40 25\n1 2 3 1E39\n", "Line 4 holds a number beyond the single-precision range."},
      {"1\nA\n40 25\n1 -4E38 3 4\n", "Line 4 holds a number beyond the single-precision range."},
      {"1E40\nA\n40 25\n1 2 3 4\n", "Line 1 holds a number beyond the single-precision range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DatabaseRead<DesiccationRecord> read = ParseDesiccationDatabase(c.text);
    // The code follows from the reason: the empty-file text goes with kEmpty, and the other
    // reasons here with kMalformed.
    const DatabaseCode code =
        c.reason == "The file is empty." ? DatabaseCode::kEmpty : DatabaseCode::kMalformed;
    EXPECT_EQ(read.status.CodeAs<DatabaseCode>(), code);
    EXPECT_EQ(read.status.message(), c.reason);
    EXPECT_TRUE(read.records.empty()) << "a damaged file gives no records at all";
  }
}

TEST(DesiccationDatabaseTest, RefusesMoreRecordsThanAListCanIndex) {
  std::string record = "1\nA\n40 25\n1 2 3 4\n", text;
  text.reserve(record.size() * (kMaxDatabaseRecords + 1));
  for (int i = 0; i < kMaxDatabaseRecords; ++i) text += record;
  // Exactly 32767 records are still accepted; the one added next is the first too many.
  EXPECT_TRUE(ParseDesiccationDatabase(text).ok());
  text += record;
  DatabaseRead<DesiccationRecord> read = ParseDesiccationDatabase(text);
  EXPECT_FALSE(read.ok());
  EXPECT_EQ(read.status.message(), "The file holds more than 32767 records.");
}

TEST(ClimateDatabaseTest, ReadsTheTwelveMonthsOfEachSite) {
  std::string text = "1\nCoast\n" + MonthLines() + "2\nInland\n" + MonthLines();
  DatabaseRead<ClimateRecord> read = ParseClimateDatabase(text);
  ASSERT_TRUE(read.ok()) << read.status.message();
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[1].site, "Inland");
  // The second site is the one checked, since its months are found only if the first record took
  // exactly 14 lines. m counts from 0 while MonthLines counts from 1, hence m + 1.
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(read.records[1].evaporation[m], static_cast<float>((m + 1) / 10.0));
    EXPECT_EQ(read.records[1].rainfall[m], static_cast<float>((m + 1) / 100.0));
  }
}

TEST(ClimateDatabaseTest, RefusesAFileInAnotherForm) {
  struct Case {
    std::string text, reason;
  };
  std::string months = MonthLines();
  std::string shortMonth = months;
  shortMonth.replace(shortMonth.find("3 0.3"), 5, "3 0.3,");
  const Case cases[] = {
      {"", "The file is empty."},
      {"1\nCoast\n" + months.substr(0, months.find("12 ")),
       "The file ends inside a record (after line 13)."},
      {"1\nCoast\n", "The file ends inside a record (after line 2)."},
      {"1\nCoast\n" + shortMonth, "Line 5 is not in the expected form."},
      {"1\nCoast\n" + months + "Inland\n" + months, "Line 15 is not in the expected form."},
      {"1\nCoast\n1 2\n", "Line 3 is not in the expected form."},
      {"1\nCoast\n1 2 4E38\n", "Line 3 holds a number beyond the single-precision range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DatabaseRead<ClimateRecord> read = ParseClimateDatabase(c.text);
    const DatabaseCode code =
        c.reason == "The file is empty." ? DatabaseCode::kEmpty : DatabaseCode::kMalformed;
    EXPECT_EQ(read.status.CodeAs<DatabaseCode>(), code);
    EXPECT_EQ(read.status.message(), c.reason);
  }
}

TEST(SiteNameTest, CutOrFilledToTheListWidth) {
  EXPECT_EQ(FitSiteName("Coast", 8), "Coast   ");
  EXPECT_EQ(FitSiteName("Humid subtropical coast site", 25), "Humid subtropical coast s");
  // Å takes two bytes in UTF-8, so a cut after four bytes would give "Åre" without the blank that
  // is the fourth character.
  EXPECT_EQ(FitSiteName("Åre fjäll", 4), "Åre ") << "cut by characters, not bytes";
  EXPECT_EQ(FitSiteName("a\tb", 4), "a b ");
  EXPECT_EQ(FitSiteName("", 3), "   ");
  // A lone 0xE9 is not valid UTF-8. It still counts as one character, so two blanks fill the width
  // of 6.
  EXPECT_EQ(FitSiteName("caf\xe9", 6), "caf?  ") << "a byte of another code page shows as ?";
}

// Gives each test an empty directory of its own under the system's temporary folder and removes it
// with its contents afterwards, so files written by one test are never found by another.
class DatabaseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-db-XXXXXX").string();
    // mkdtemp replaces the Xs in place, so it needs the writable buffer, and `pattern` holds the
    // real path only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends as given. The stream is a temporary, closed at the end of
    // the statement, so the text can be read back at once.
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }
  std::string dir_;
};

TEST_F(DatabaseFileTest, FindsTheFileWithoutRegardToCase) {
  EXPECT_EQ(FindDatabaseFile(dir_, "EVAPRECI.DAT"), "");
  Write("Evapreci.dat", "x");
  EXPECT_EQ(FindDatabaseFile(dir_, "EVAPRECI.DAT"), dir_ + "/Evapreci.dat");
  // Both spellings now exist side by side, which takes a file system that tells upper case from
  // lower.
  Write("EVAPRECI.DAT", "x");
  EXPECT_EQ(FindDatabaseFile(dir_, "EVAPRECI.DAT"), dir_ + "/EVAPRECI.DAT")
      << "the exact spelling first";
  EXPECT_EQ(FindDatabaseFile(dir_ + "/none", "EVAPRECI.DAT"), "");
}

TEST_F(DatabaseFileTest, AMissingOrUnreadableFileIsAReason) {
  DatabaseRead<ClimateRecord> missing = ReadClimateDatabase(dir_);
  EXPECT_TRUE(missing.status.Is(DatabaseCode::kMissing));
  EXPECT_EQ(missing.status.message(), "The file is not in the current directory.");

  // A folder under the file's name is found by the scan, and then fails in the read. That makes it
  // kUnreadable, not kMissing.
  std::filesystem::create_directory(dir_ + "/FDESICAT.DAT");
  DatabaseRead<DesiccationRecord> folder = ReadDesiccationDatabase(dir_);
  EXPECT_TRUE(folder.status.Is(DatabaseCode::kUnreadable));
  EXPECT_EQ(folder.status.message(),
            "The file cannot be read (cannot open file: not a regular file).");

  // The folder has the exact spelling and this file does not, yet the file is chosen because a
  // regular file comes first.
  Write("fdesicat.dat", "1\nA\n40 25\n1 2 3 4\n");
  EXPECT_TRUE(ReadDesiccationDatabase(dir_).ok()) << "a file beside a folder of the same name";
}

// Where the screens read from: the current folder, else the share folder's
// copy, whose faults name it; the user's own file always wins.
TEST_F(DatabaseFileTest, TheShareFolderWhenTheCurrentFolderHasNone) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::string share = dir_ + "/share";
  std::filesystem::create_directories(dir_ + "/work");
  std::filesystem::create_directories(share);
  Write("share/FDESICAT.DAT", DesiccationRecordText(1, "Shipped site", "1 2.5 0.8 1.5"));
  // "1 x" is malformed on purpose: it gives a fault in the shared copy, whose message must then
  // begin with that copy's path.
  Write("share/EVAPRECI.DAT", "1\nShipped site\n1 x\n");
  std::filesystem::current_path(dir_ + "/work");
  shipped::SetShareFolder(share);

  // All reads are done before the first assertion. The current folder and the share folder belong
  // to the whole process, and a failed ASSERT returns at once, which would leave both changed for
  // later tests.
  DatabaseRead<DesiccationRecord> shippedCopy = ReadDesiccationDatabase();
  DatabaseRead<ClimateRecord> broken = ReadClimateDatabase();
  // Written in lower case, so it wins over the shared copy by folder, although that one has the
  // exact spelling.
  Write("work/fdesicat.dat", DesiccationRecordText(1, "Own site", "1 2.5 0.8 1.5"));
  DatabaseRead<DesiccationRecord> own = ReadDesiccationDatabase();
  std::filesystem::remove_all(share);
  DatabaseRead<ClimateRecord> nowhere = ReadClimateDatabase();
  // Files exist only in the work folder below `dir_` by now, and the search does not descend. The
  // share folder is consulted only for ".", so the message names no second folder.
  DatabaseRead<ClimateRecord> elsewhere = ReadClimateDatabase(dir_);  // a named folder only

  shipped::SetShareFolder("");
  std::filesystem::current_path(previous);
  ASSERT_TRUE(shippedCopy.ok()) << shippedCopy.status.message();
  EXPECT_EQ(shippedCopy.records.at(0).site, "Shipped site");
  EXPECT_TRUE(broken.status.Is(DatabaseCode::kMalformed)) << "named, still malformed";
  // rfind with position 0 can match only at the start, so a result of 0 means the message begins
  // with the path.
  EXPECT_EQ(broken.status.message().rfind(share + "/EVAPRECI.DAT: ", 0), 0u)
      << broken.status.message();
  ASSERT_TRUE(own.ok()) << own.status.message();
  EXPECT_EQ(own.records.at(0).site, "Own site");
  EXPECT_EQ(nowhere.status.message(),
            "The file is not in the current directory nor in " + share + ".");
  EXPECT_EQ(elsewhere.status.message(), "The file is not in the current directory.");
}

TEST(DatabaseMessageTest, TwoLines) {
  EXPECT_EQ(DatabaseErrorMessage("EVAPRECI.DAT", "The file is empty."),
            "The Database File EVAPRECI.DAT cannot be Used:\rThe file is empty.");
}

// The shipped files: whole, at least five sites, values the screens accept.
TEST(ShippedDatabasesTest, AreReadWhole) {
  const std::string examples = std::string(KV_SOURCE_DIR) + "/examples";
  DatabaseRead<DesiccationRecord> desiccation = ReadDesiccationDatabase(examples);
  ASSERT_TRUE(desiccation.ok()) << desiccation.status.message();
  EXPECT_GE(desiccation.records.size(), 5u);
  for (const DesiccationRecord& r : desiccation.records) {
    SCOPED_TRACE(r.site);
    // size() counts bytes, which are never fewer than the characters, so a name that passes is not
    // cut in the list.
    EXPECT_LE(r.site.size(), static_cast<size_t>(kDesiccationSiteWidth));
    EXPECT_GT(r.plasticityIndex, 0);
    EXPECT_GT(r.shrinkageLimit, 0);
    EXPECT_GT(r.desiccationLimit, r.shrinkageLimit);
    EXPECT_GT(r.maxDryingDepth, 0);
  }
  DatabaseRead<ClimateRecord> climate = ReadClimateDatabase(examples);
  ASSERT_TRUE(climate.ok()) << climate.status.message();
  EXPECT_GE(climate.records.size(), 5u);
  for (const ClimateRecord& r : climate.records) {
    SCOPED_TRACE(r.site);
    EXPECT_LE(r.site.size(), static_cast<size_t>(kClimateSiteWidth));
    for (int m = 0; m < 12; ++m) {
      // Zero is allowed for a month, unlike the soil values above, which must be positive.
      EXPECT_GE(r.evaporation[m], 0);
      EXPECT_GE(r.rainfall[m], 0);
    }
  }
}

}  // namespace
}  // namespace screens
