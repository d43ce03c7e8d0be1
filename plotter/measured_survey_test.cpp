#include "plotter/measured_survey.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace plotter {
namespace {

TEST(SurveyCsvTest, ReadsRowsAfterTheHeaderSkippingBlankAndCommentLines) {
  sys::Result<std::vector<SurveyPoint>> r = ParseSurveyCsv(
      "# plate SP-3, levelled from BM 2\r\n"
      "time,elevation\r\n"
      "\r\n"
      "30, 12.5\r\n"
      "# resurveyed\n"
      "\"90\",\"11.75\"\n"
      "  365 ,+1.1E+01\n",
      "plates.csv");
  ASSERT_TRUE(r.ok()) << r.status.message();
  ASSERT_EQ(r.value.size(), 3u);
  EXPECT_DOUBLE_EQ(r.value[0].time, 30);
  EXPECT_DOUBLE_EQ(r.value[0].elevation, 12.5);
  EXPECT_DOUBLE_EQ(r.value[1].time, 90);
  EXPECT_DOUBLE_EQ(r.value[1].elevation, 11.75);
  EXPECT_DOUBLE_EQ(r.value[2].elevation, 11);
}

TEST(SurveyCsvTest, BadRowsAreNamedByTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"time,elevation\n1,2\n3\n",
       "s.csv, line 3: expected two fields, time and elevation, found 1"},
      {"time,elevation\n1,2,x\n",
       "s.csv, line 2: expected two fields, time and elevation, found 3"},
      // A spreadsheet of another locale: semicolons and decimal commas are named.
      {"time;elevation\n30;12,5\n",
       "s.csv, line 1: the fields are separated by semicolons: save the survey with commas "
       "between the fields and \".\" for decimals"},
      {"time,elevation\n30,12.5\n60;12,1\n",
       "s.csv, line 3: the fields are separated by semicolons: save the survey with commas "
       "between the fields and \".\" for decimals"},
      // A semicolon inside a field that is no number is no separator.
      {"time,elevation\n30,a;b\n", "s.csv, line 2: the elevation \"a;b\" is not a number"},
      {"time,elevation\n30,\"12,5\"\n",
       "s.csv, line 2: the elevation \"12,5\" is not a number (decimal commas are not read: "
       "write decimals with \".\")"},
      {"time,elevation\n30,5,12,5\n",
       "s.csv, line 2: expected two fields, time and elevation, found 4 (decimal commas are not "
       "read: write decimals with \".\")"},
      {"time,elevation\n1,2,3\n",
       "s.csv, line 2: expected two fields, time and elevation, found 3 (decimal commas are not "
       "read: write decimals with \".\")"},
      {"time,elevation\n\n#x\nabc,2\n", "s.csv, line 4: the time \"abc\" is not a number"},
      {"time,elevation\n1,12.5m\n", "s.csv, line 2: the elevation \"12.5m\" is not a number"},
      {"time,elevation\n1,nan\n", "s.csv, line 2: the elevation \"nan\" is not a number"},
      {"time,elevation\n1,1e999\n", "s.csv, line 2: the elevation \"1e999\" is not a number"},
      {"time,elevation\n\"1,2\n", "s.csv, line 2: a quote is not closed"},
      {"time,elevation\n1,\n", "s.csv, line 2: the elevation \"\" is not a number"},
      {"# only a comment\n\n", "s.csv, line 2: no header row"},
      // The header row must name both columns: a first row of numbers is data, not a header.
      {"# plate 1\n30,12.5\n60,12.1\n", "s.csv, line 2: no header row: expected time,elevation"},
      {" \"30\" , -1e2 \n", "s.csv, line 1: no header row: expected time,elevation"},
      {"t,e\n1,2\n", "s.csv, line 1: the header row must name the columns time and elevation"},
      {"time,time\n1,2\n",
       "s.csv, line 1: the header row must name the columns time and elevation"},
      {"time\n1\n", "s.csv, line 1: the header row must name the columns time and elevation"},
      {"time,elevation,note\n",
       "s.csv, line 1: the header row must name the columns time and elevation"},
      {"times,elevation\n",
       "s.csv, line 1: the header row must name the columns time and elevation"},
      {"time,elevationft\n",
       "s.csv, line 1: the header row must name the columns time and elevation"},
      {"30,elevation\n", "s.csv, line 1: the header row must name the columns time and elevation"},
      {"\"time,elevation\n", "s.csv, line 1: a quote is not closed"},
      // The time and elevation of an error are named by the header, not by their position.
      {"elevation,time\n12.5,x\n", "s.csv, line 2: the time \"x\" is not a number"},
  };
  for (const Case& c : cases) {
    sys::Result<std::vector<SurveyPoint>> r = ParseSurveyCsv(c.text, "s.csv");
    EXPECT_TRUE(r.status.Is(sys::Code::kCorruption)) << c.text;
    EXPECT_EQ(r.status.message(), c.error) << c.text;
  }
}

TEST(SurveyCsvTest, TheHeaderNamesTheColumnsInEitherOrderWithUnits) {
  struct Case {
    const char* header;
    bool elevationFirst;
  } cases[] = {
      {"time,elevation", false},
      {" TIME , Elevation ", false},
      {"time (days),elevation (ft)", false},
      {"Time(d),\"Elevation ft\"", false},
      {"time\tdays,elevation", false},
      {"elevation,time", true},
      {"Elevation (ft), Time (days)", true},
  };
  for (const Case& c : cases) {
    sys::Result<std::vector<SurveyPoint>> r =
        ParseSurveyCsv(std::string(c.header) + "\r\n30,12.5\n90,11.75\n", "s.csv");
    ASSERT_TRUE(r.ok()) << c.header << ": " << r.status.message();
    ASSERT_EQ(r.value.size(), 2u) << c.header;
    EXPECT_DOUBLE_EQ(r.value[0].time, c.elevationFirst ? 12.5 : 30) << c.header;
    EXPECT_DOUBLE_EQ(r.value[0].elevation, c.elevationFirst ? 30 : 12.5) << c.header;
    EXPECT_DOUBLE_EQ(r.value[1].time, c.elevationFirst ? 11.75 : 90) << c.header;
    EXPECT_DOUBLE_EQ(r.value[1].elevation, c.elevationFirst ? 90 : 11.75) << c.header;
  }
}

// A spreadsheet's "CSV UTF-8" starts with a byte-order mark, which is not part
// of the first column's name.
TEST(SurveyCsvTest, AByteOrderMarkIsSkipped) {
  sys::Result<std::vector<SurveyPoint>> r =
      ParseSurveyCsv("\xEF\xBB\xBFtime,elevation\r\n30,12.5\r\n", "s.csv");
  ASSERT_TRUE(r.ok()) << r.status.message();
  ASSERT_EQ(r.value.size(), 1u);
  EXPECT_DOUBLE_EQ(r.value[0].elevation, 12.5);
  // Only at the start: elsewhere it is a field that is no number.
  EXPECT_FALSE(ParseSurveyCsv("time,elevation\n\xEF\xBB\xBF"
                              "30,12.5\n",
                              "s.csv")
                   .ok());
}

TEST(SurveyCsvTest, AMissingFileIsAMessage) {
  sys::Result<std::vector<SurveyPoint>> r = ReadSurveyFile("/nonexistent/plates.csv");
  EXPECT_TRUE(r.status.Is(sys::Code::kIOError));
  EXPECT_EQ(r.status.error(), ENOENT);
  EXPECT_EQ(r.status.message(), "/nonexistent/plates.csv: cannot be opened");
}

// A survey that is not a regular file is refused before it is opened: a FIFO would block the run
// until some writer came, a device could be read for ever.
TEST(SurveyCsvTest, OnlyARegularFileIsASurvey) {
  char folder[] = "/tmp/kv-survey-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/plates.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Lets a read that waits on the FIFO go on (with an empty file), so that the test ends either
  // way.
  std::atomic<bool> done{false};
  std::thread writer([&] {
    const auto late = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done && std::chrono::steady_clock::now() < late) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    while (!done) {
      const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  for (const std::string& path : {fifo, std::string(folder), std::string("/dev/zero")}) {
    const sys::Result<std::vector<SurveyPoint>> r = ReadSurveyFile(path);
    EXPECT_FALSE(r.ok()) << path;
    EXPECT_EQ(r.status.message(), path + ": not a regular file");
  }
  done = true;
  writer.join();
  unlink(fifo.c_str());
  rmdir(folder);
}

TEST(SurveyComparisonTest, InterpolatesTheHistoryLinearlyInTime) {
  std::vector<HistoryPoint> history{{0, 20}, {10, 18}, {30, 14}};
  // At 5: 19 computed; at 20: 16; at 30: 14; 40 and -1 lie outside.
  std::vector<SurveyPoint> survey{{5, 18.5}, {20, 16.5}, {30, 14}, {40, 13}, {-1, 20}};
  SurveyComparison c = CompareWithHistory(survey, history);
  EXPECT_EQ(c.compared, 3);
  EXPECT_EQ(c.outside, 2);
  // Differences 0.5, -0.5 and 0: sqrt((0.25 + 0.25 + 0) / 3).
  EXPECT_NEAR(c.rms, std::sqrt(0.5 / 3), 1e-12);
}

TEST(SurveyComparisonTest, EdgesOfTheHistory) {
  EXPECT_EQ(CompareWithHistory({{1, 2}}, {}).outside, 1);
  SurveyComparison one = CompareWithHistory({{7, 9}}, {{7, 10}});
  EXPECT_EQ(one.compared, 1);
  EXPECT_DOUBLE_EQ(one.rms, 1);
  // Two history points at the same time (a lift placed): the first one counts.
  SurveyComparison step = CompareWithHistory({{10, 15}}, {{0, 10}, {10, 12}, {10, 15}, {20, 14}});
  EXPECT_EQ(step.compared, 1);
  EXPECT_NEAR(step.rms, 3, 1e-12);
}

}  // namespace
}  // namespace plotter
