#include "plotter/results_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace plotter {
namespace {

TEST(ParseRealTest, AcceptsDecimalAndExponentFormsOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"12", true, 12},    {"-0.5", true, -0.5},     {"1.5E-03", true, 1.5e-3}, {"+3.", true, 3},
      {".25", true, 0.25}, {"2e2", true, 200},       {"1.0D+01", true, 10},     {"-0", true, 0},
      {"", false, 0},      {".", false, 0},          {"-", false, 0},           {"1.5E", false, 0},
      {"1.5E+", false, 0}, {"abc", false, 0},        {"1.5x", false, 0},        {"inf", false, 0},
      {"nan", false, 0},   {"0x10", false, 0},       {"3*1.0", false, 0},       {"1e999", false, 0},
      {"1e-400", true, 0}, {"-2.5d-1", true, -0.25}, {"1..2", false, 0},
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(ParseReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ParseIntegerTest, SignedSixteenBitIntegersOnly) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {{"12", true, 12},          {"+7", true, 7},          {"-3", true, -3},
                        {"32767", true, 32767},    {"-32768", true, -32768}, {"32768", false, 0},
                        {"99999999999", false, 0}, {"1.0", false, 0},        {"1E2", false, 0},
                        {"+", false, 0},           {"", false, 0},           {"12a", false, 0}};
  for (const Case& c : cases) {
    std::int16_t v = -1;
    EXPECT_EQ(ParseInteger(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ResultsReaderTest, ValuesRunAcrossLinesAndTheRestOfALineIsSkipped) {
  std::istringstream in("1 2\n3,4 5 6\n  7\n\n8\r\n");
  ResultsReader reader(in);
  float three[3] = {};
  ASSERT_EQ(reader.Read(three), ReadStatus::kSuccess);  // 1 2 / 3
  EXPECT_EQ(three[0], 1);
  EXPECT_EQ(three[1], 2);
  EXPECT_EQ(three[2], 3);
  float one[1] = {};
  ASSERT_EQ(reader.Read(one), ReadStatus::kSuccess);  // 4 5 6 skipped: next line
  EXPECT_EQ(one[0], 7);
  std::int16_t count = 0;
  ASSERT_EQ(reader.Read(count), ReadStatus::kSuccess);  // the blank line is passed over
  EXPECT_EQ(count, 8);
  EXPECT_EQ(reader.LineNumber(), 5);
  EXPECT_EQ(reader.Read(count), ReadStatus::kEndOfFile);
  EXPECT_EQ(count, 8);
}

TEST(ResultsReaderTest, FailureKeepsTheValuesNotReachedAndGoesOnWithTheNextLine) {
  std::istringstream in("1 x 3\n4 5 6\n");
  ResultsReader reader(in);
  float values[3] = {-1, -2, -3};
  EXPECT_EQ(reader.Read(values), ReadStatus::kFailure);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], -2);
  EXPECT_EQ(values[2], -3);
  EXPECT_EQ(reader.Read(values), ReadStatus::kSuccess);
  EXPECT_EQ(values[0], 4);
  EXPECT_EQ(values[2], 6);
}

TEST(ResultsReaderTest, EndOfFileInsideARead) {
  std::istringstream in("1 2");  // no final line end
  ResultsReader reader(in);
  float values[3] = {0, 0, -3};
  EXPECT_EQ(reader.Read(values), ReadStatus::kEndOfFile);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 2);
  EXPECT_EQ(values[2], -3);
}

TEST(ResultsReaderTest, RangesOfTheTargets) {
  std::istringstream in("1e39\n1e39\n40000\n");
  ResultsReader reader(in);
  float f[1] = {5};
  EXPECT_EQ(reader.Read(f), ReadStatus::kFailure);  // beyond single precision
  EXPECT_EQ(f[0], 5);
  double d[1] = {};
  EXPECT_EQ(reader.Read(d), ReadStatus::kSuccess);
  EXPECT_DOUBLE_EQ(d[0], 1e39);
  std::int16_t count = 9;
  EXPECT_EQ(reader.Read(count), ReadStatus::kFailure);
  EXPECT_EQ(count, 9);
}

TEST(ResultsReaderTest, RewindStartsAgainAtTheFirstLine) {
  std::istringstream in("5\n6\n");
  ResultsReader reader(in);
  std::int16_t count = 0;
  ASSERT_EQ(reader.Read(count), ReadStatus::kSuccess);
  ASSERT_EQ(reader.Read(count), ReadStatus::kSuccess);
  ASSERT_EQ(reader.Read(count), ReadStatus::kEndOfFile);
  reader.Rewind();
  ASSERT_EQ(reader.Read(count), ReadStatus::kSuccess);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(reader.LineNumber(), 1);
}

}  // namespace
}  // namespace plotter
