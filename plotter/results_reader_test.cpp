/*
 * Checks the field parsers and the record reader against texts held in memory or generated on
 * demand. The parser tests run tables of fields, or compare a result with a reference: strtod for
 * ParseReal, ParseReal itself for IsSingleReal. The reader tests make several reads on one reader,
 * so what a later line expects depends on where the reads above it stopped. Targets often hold
 * marker values beforehand, so that a value left alone can be told from one that was written.
 */
#include "plotter/results_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <streambuf>
#include <string>
#include <vector>

#include <sstream>

namespace plotter {
namespace {

// The two ends of the range differ: 1e999 is too large and refused, while 1e-400 is too small and
// accepted as 0. The forms "inf", "nan" and "0x10", which strtod would take, are refused, and D or
// d is accepted as an exponent letter.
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

// The quick path for short numbers must give the very double the full
// conversion gives, for every form a results file may hold.
TEST(ParseRealTest, SameDoubleAsTheFullConversion) {
  // The fixed seed makes the same 20000 fields on each run, so a failure can be repeated. The
  // shift keeps the upper 31 bits, because the low bits of such a generator repeat after short
  // periods.
  std::uint64_t seed = 12345;
  auto next = [&] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 33;
  };
  // 10^22 is the largest power of ten a double holds exactly, so the list has exponents at that
  // limit and beyond it.
  const char* exponents[] = {"", "E+02", "e-03", "D+05", "E-22", "E+22", "e-30", "E+38", "E7"};
  for (int i = 0; i < 20000; ++i) {
    std::string field = next() % 3 == 0 ? "-" : "";
    const int intDigits = static_cast<int>(next() % 12);
    const int fracDigits = static_cast<int>(next() % 12);
    for (int d = 0; d < intDigits; ++d) field += static_cast<char>('0' + next() % 10);
    // A field without integer digits must get a point and at least one digit, or it would be no
    // number and the ASSERT_TRUE below would fail. With both counts 0 and two zeros drawn, the
    // field is, for example, ".007".
    if (fracDigits > 0 || intDigits == 0) {
      field += '.';
      const int zeros = static_cast<int>(next() % 4);
      for (int d = 0; d < zeros; ++d) field += '0';
      for (int d = 0; d < std::max(fracDigits, 1); ++d)
        field += static_cast<char>('0' + next() % 10);
    }
    field += exponents[next() % std::size(exponents)];
    // strtod does not know the exponent letter D, so the reference gets a copy with E. The
    // comparison is EXPECT_EQ, since EXPECT_DOUBLE_EQ would let a difference in the last bits
    // pass.
    std::string c = field;
    std::replace(c.begin(), c.end(), 'D', 'E');
    double v = 0;
    ASSERT_TRUE(ParseReal(field, v)) << field;
    EXPECT_EQ(v, std::strtod(c.c_str(), nullptr)) << field;
  }
}

// Both ends of the range are tried with the first value above it. 99999999999 does not fit 32 bits
// either, so a range check made after wrapping could miss it. "1.0" and "1E2" are whole numbers
// but are refused for their form.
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
  // The 2 is ended by the end of the file instead of a separator and still counts as a field. The
  // status does not say how many values arrived.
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
  // The failed float read used up its line, so this read gets the second 1e39, which fits a
  // double.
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
  // End of file has been met by now, so Rewind has to undo that state and the line count as well
  // as the position.
  reader.Rewind();
  ASSERT_EQ(reader.Read(count), ReadStatus::kSuccess);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(reader.LineNumber(), 1);
}

// A stream of `size` bytes of `fill` made on demand, then `tail`: files far
// longer than the reader's chunk without holding them.
class GeneratedBuf : public std::streambuf {
 public:
  GeneratedBuf(std::size_t size, char fill, std::string tail)
      : left_(size), fill_(fill), tail_(std::move(tail)) {}

 protected:
  // Called when the get area is used up. The 10 MB of the test below come as 2560 pieces of 4096
  // bytes, each written over the one before.
  int_type underflow() override {
    if (left_ > 0) {
      const std::size_t n = std::min(left_, sizeof chunk_);
      std::fill(chunk_, chunk_ + n, fill_);
      left_ -= n;
      setg(chunk_, chunk_, chunk_ + n);
    } else if (!tailGiven_) {
      // Without this flag the tail would be handed out again and again. On the call after it the
      // get area is still used up, so the return below gives end of file; an empty tail ends the
      // same way.
      tailGiven_ = true;
      setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
    }
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }

 private:
  std::size_t left_;
  char fill_;
  std::string tail_;
  bool tailGiven_ = false;
  char chunk_[4096];
};

TEST(ResultsReaderTest, LongLinesAreSkippedInChunksAndFieldsCrossChunkEnds) {
  // 10 MB of blanks before the values, then a rest of line to skip.
  GeneratedBuf blanks(10u << 20, ' ', "1.5 2.5\n" + std::string(200000, '7') + "\n3\n");
  std::istream in(&blanks);
  ResultsReader reader(in);
  float two[2] = {};
  ASSERT_EQ(reader.Read(two), ReadStatus::kSuccess);
  EXPECT_EQ(two[0], 1.5F);
  EXPECT_EQ(two[1], 2.5F);
  EXPECT_EQ(reader.LineNumber(), 1);
  // The next line is one field of 200,000 digits: no number is that long.
  std::int16_t count = 0;
  EXPECT_EQ(reader.Read(count), ReadStatus::kEndOfFile);
  EXPECT_TRUE(reader.FieldTooLong());
  EXPECT_EQ(reader.LineNumber(), 2);
  // The 3 on the third line is not delivered, although the stream still has it.
  EXPECT_EQ(reader.Read(count), ReadStatus::kEndOfFile);  // the reading has ended

  // Fields of every length up to the limit, across many chunk ends, with
  // separators of every kind.
  std::string text;
  std::vector<std::string> fields;
  const char* separators[] = {"\n", " \n", ",\r\n", "\t\n"};
  // n runs from 1 to 256 and then starts again at 1. Each field is a 1 with n - 1 zeros, at most
  // 1e255, which fits a double but not a float; hence the double target below.
  for (std::size_t n = 1; text.size() < 300000; n = n % ResultsReader::kMaxField + 1) {
    fields.push_back("1" + std::string(n - 1, '0'));
    text += fields.back() + separators[n % 4];
  }
  std::istringstream many(text);
  ResultsReader fieldReader(many);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    double v[1] = {};
    ASSERT_EQ(fieldReader.Read(v), ReadStatus::kSuccess) << i;
    ASSERT_DOUBLE_EQ(v[0], std::stod(fields[i])) << i;
  }
  double v[1] = {};
  EXPECT_EQ(fieldReader.Read(v), ReadStatus::kEndOfFile);
  EXPECT_FALSE(fieldReader.FieldTooLong());
}

TEST(ResultsReaderTest, UnconvertedColumnsAreCheckedOnly) {
  std::istringstream in("1 2 3 4\n5 x 7 8\n9 1e39 11 12\n13 1e38 15 16\n");
  ResultsReader reader(in);
  float line[4] = {-1, -2, -3, -4};
  ASSERT_EQ(reader.Read(line, 0b0101), ReadStatus::kSuccess);
  EXPECT_EQ(line[0], 1);
  EXPECT_EQ(line[1], -2);  // checked, left alone
  EXPECT_EQ(line[2], 3);
  EXPECT_EQ(line[3], -4);
  // The x stands in column 1, whose bit is clear, and still fails the read. Column 0 was written
  // before it, while column 2 keeps the 3 of the line before.
  EXPECT_EQ(reader.Read(line, 0b0101), ReadStatus::kFailure);  // no number
  EXPECT_EQ(line[0], 5);
  EXPECT_EQ(line[2], 3);                                       // not reached
  EXPECT_EQ(reader.Read(line, 0b0101), ReadStatus::kFailure);  // beyond single
  ASSERT_EQ(reader.Read(line, 0b0101), ReadStatus::kSuccess);
  EXPECT_EQ(line[2], 15);
}

TEST(IsSingleRealTest, AgreesWithConvertingTheField) {
  const char* fields[] = {"0",
                          "-0.0",
                          "12",
                          "1.5E-03",
                          "1.5D+03",
                          "3.4e38",
                          "3.5e38",
                          "1e38",
                          "9.9e38",
                          "1e39",
                          "-1e39",
                          "1e-50",
                          "0.0001e42",
                          "340282346638528859811704183484516925440",
                          "1e400",
                          "0.00000e999",
                          "1e",
                          "e5",
                          ".",
                          "+.5",
                          "5.",
                          "1e+-3",
                          "inf",
                          "0x10",
                          "3.4028235e38",
                          "3.4028236e38",
                          "000000000000000000000000000000000000000001"};
  for (const char* f : fields) {
    double v = 0;
    // The limit is compared in double: 3.4028235e38 lies just above FLT_MAX and is refused, though
    // rounding to float would give FLT_MAX. The 39-digit field is FLT_MAX itself and fits. The
    // exponent alone does not decide, as 0.0001e42 is only 1e38.
    const bool converted = ParseReal(f, v) && v <= FLT_MAX && v >= -FLT_MAX;
    EXPECT_EQ(IsSingleReal(f), converted) << f;
  }
}

}  // namespace
}  // namespace plotter
