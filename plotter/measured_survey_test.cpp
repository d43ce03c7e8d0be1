#include "plotter/measured_survey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace plotter {
namespace {

TEST(SurveyCsvTest, ReadsRowsAfterTheHeaderSkippingBlankAndCommentLines) {
  SurveyReadResult r = ParseSurveyCsv(
      "# plate SP-3, levelled from BM 2\r\n"
      "time,elevation\r\n"
      "\r\n"
      "30, 12.5\r\n"
      "# resurveyed\n"
      "\"90\",\"11.75\"\n"
      "  365 ,+1.1E+01\n",
      "plates.csv");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_DOUBLE_EQ(r.points[0].time, 30);
  EXPECT_DOUBLE_EQ(r.points[0].elevation, 12.5);
  EXPECT_DOUBLE_EQ(r.points[1].time, 90);
  EXPECT_DOUBLE_EQ(r.points[1].elevation, 11.75);
  EXPECT_DOUBLE_EQ(r.points[2].elevation, 11);
}

TEST(SurveyCsvTest, BadRowsAreNamedByTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"t,e\n1,2\n3\n", "s.csv, line 3: expected two fields, time and elevation, found 1"},
      {"t,e\n1,2,3\n", "s.csv, line 2: expected two fields, time and elevation, found 3"},
      {"t,e\n\n#x\nabc,2\n", "s.csv, line 4: the time \"abc\" is not a number"},
      {"t,e\n1,12.5m\n", "s.csv, line 2: the elevation \"12.5m\" is not a number"},
      {"t,e\n1,nan\n", "s.csv, line 2: the elevation \"nan\" is not a number"},
      {"t,e\n1,1e999\n", "s.csv, line 2: the elevation \"1e999\" is not a number"},
      {"t,e\n\"1,2\n", "s.csv, line 2: a quote is not closed"},
      {"t,e\n1,\n", "s.csv, line 2: the elevation \"\" is not a number"},
      {"# only a comment\n\n", "s.csv, line 2: no header row"},
  };
  for (const Case& c : cases) {
    SurveyReadResult r = ParseSurveyCsv(c.text, "s.csv");
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

TEST(SurveyCsvTest, AMissingFileIsAMessage) {
  SurveyReadResult r = ReadSurveyFile("/nonexistent/plates.csv");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "/nonexistent/plates.csv: cannot be opened");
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
