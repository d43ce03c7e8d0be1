/*
 * Checks the conversion of text to numbers, from single tokens up to a scanned title line, mostly
 * with tables of input and expected result. Much of the input is odd on purpose, since
 * ParseNumberToken, LeadingNumber and IsOneNumber share one prefix scan but differ over a leading
 * plus, blanks and trailing text. The store tests preload their target with a value that no
 * accepted case gives, so a refusal must leave that value in place. The TokenReader tests depend
 * on call order, because each read continues where the one before stopped.
 */
#include "data/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "data/token_reader.h"

namespace data {
namespace {

TEST(NumberTextTest, WholeTokens) {
  // 1.234568E+07 takes the fast way: digits 1234568, scale -6 + 7 = 1, so 1234568 x 10. The
  // exponents of 400 exceed its scale limit of 22 and reach the general conversion, where the
  // exponent's sign decides between 0 and HUGE_VAL.
  const std::pair<const char*, double> numbers[] = {
      {"100", 100},
      {".04", 0.04},
      {"-2.5", -2.5},
      {"+3", 3},
      {"1E-08", 1e-8},
      {"1.5e3", 1500},
      {"1.234568E+07", 12345680},
      {"7.", 7},
      {"-.5", -0.5},
      {"0", 0},
      {"1e-400", 0},
      {"1e400", HUGE_VAL},
  };
  for (const auto& [token, value] : numbers) {
    const auto parsed = ParseNumberToken(token);
    ASSERT_TRUE(parsed.has_value()) << token;
    EXPECT_EQ(*parsed, value) << token;
  }
  // "1E" is refused because its valid prefix is just the "1", shorter than the token. "nan" and
  // "inf" must fail in the prefix scan, since std::from_chars by itself would accept them.
  for (const char* bad : {"", "-", ".", "1.2.3", "1-2", "abc", "1E", "1E+", "--1", "1x", "'1'",
                          "nan", "inf", "0x10", "1,5"}) {
    EXPECT_FALSE(ParseNumberToken(bad).has_value()) << bad;
  }
}

// Every token gives the very double the general conversion (strtod) gives, the short forms the
// data files hold and the long ones alike.
TEST(NumberTextTest, WholeTokensAreTheCorrectlyRoundedDouble) {
  // The fixed seed makes a failing token come up again on the next run.
  std::mt19937 random(12345);
  auto digits = [&random](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  for (int i = 0; i < 200000; ++i) {
    std::string token = random() % 3 == 0 ? "-" : "";
    // Up to 11 digits on each side of the point give up to 22, so tokens fall on both sides of the
    // 15-digit limit of the fast way.
    const int before = static_cast<int>(random() % 12), after = static_cast<int>(random() % 12);
    token += digits(before);
    if (after > 0 || random() % 2) token += "." + digits(after);
    // Without a digit the token would be no number; this turns an empty one into "7" and a lone
    // point into ".7".
    if (before + after == 0) token += "7";
    if (random() % 2) {
      token += random() % 2 ? "E" : "e";
      if (random() % 2) token += random() % 2 ? "-" : "+";
      token += std::to_string(random() % 40);
    }
    const auto parsed = ParseNumberToken(token);
    ASSERT_TRUE(parsed.has_value()) << token;
    const double expected = std::strtod(token.c_str(), nullptr);
    // Comparing bytes also tells -0.0 from 0.0, which == treats as equal; a token such as "-0"
    // must keep its sign.
    ASSERT_EQ(std::memcmp(&*parsed, &expected, sizeof expected), 0)
        << token << ": " << *parsed << " against " << expected;
  }
}

TEST(NumberTextTest, LeadingNumberOfTextBoxes) {
  const std::pair<const char*, double> cases[] = {
      {"", 0},          {"-", 0},      {".", 0},  {"1.2.3", 1.2}, {"1-2", 1}, {"  42", 42},
      {"-7.5kg", -7.5}, {"3E2x", 300}, {"3E", 3}, {"+5", 0},      {"abc", 0}, {"2.5E-1", 0.25},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(LeadingNumber(text), value) << text;
}

// A box's text holds one number, or something beyond its leading number that would be dropped.
TEST(NumberTextTest, IsOneNumberTellsTextThatWouldLoseWhatFollows) {
  // "-" and "." pass as special cases, but "-." goes to the prefix scan, which finds no digit and
  // returns 0, not the length 2.
  const std::pair<const char*, bool> cases[] = {
      {"5", true},         {".5", true},     {"-12.5", true},
      {"5.", true},        {"", true},       {"-", true},
      {".", true},         {" 2.65 ", true}, {"1.000E-05", true},
      {"2.500E+01", true}, {"1E7", true},    {"0.00", true},
      {"1.41.8", false},   {"1-4", false},   {"3_.", false},
      {"0.8.1", false},    {"12#", false},   {"#", false},
      {"+5", false},       {"1.5E", false},  {"1.000E-05x", false},
      {"5 3", false},      {"--5", false},   {"-.", false},
  };
  for (const auto& [text, one] : cases) EXPECT_EQ(IsOneNumber(text), one) << '"' << text << '"';
}

TEST(NumberTextTest, StoreIntegerRoundsHalfToEvenAndRefusesRange) {
  // The range is tested after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5
  // goes to 32768 and is refused.
  const std::pair<double, int16_t> cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {2.6, 3}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const auto& [value, expected] : cases) {
    int16_t target = 99;
    EXPECT_TRUE(StoreInteger(value, target)) << value;
    EXPECT_EQ(target, expected) << value;
  }
  for (double bad : {32767.5, 32768.0, -32769.0, 1e10, std::nan("")}) {
    int16_t target = 99;
    EXPECT_FALSE(StoreInteger(bad, target)) << bad;
    EXPECT_EQ(target, 99);
  }
}

TEST(NumberTextTest, StoreSingleRefusesBeyondFloatRange) {
  float target = 7;
  EXPECT_TRUE(StoreSingle(0.1, target));
  EXPECT_EQ(target, 0.1f);
  EXPECT_TRUE(StoreSingle(FLT_MAX, target));
  EXPECT_EQ(target, FLT_MAX);
  EXPECT_TRUE(StoreSingle(1e-50, target));
  EXPECT_EQ(target, 0.0f);
  // The tiny value above left 0 here, so the target is set again before the refusals.
  target = 7;
  EXPECT_FALSE(StoreSingle(1e39, target));
  EXPECT_FALSE(StoreSingle(-HUGE_VAL, target));
  EXPECT_FALSE(StoreSingle(std::nan(""), target));
  EXPECT_EQ(target, 7);
}

TEST(TokenReaderTest, SeparatorsAndLineEnds) {
  TokenReader in(" 100 'A B'  1  2\r\n 101  1,2,,3\n\t4\r5 ");
  std::string_view token;
  ASSERT_TRUE(in.NextToken(token));
  EXPECT_EQ(token, "100");
  EXPECT_EQ(in.RestOfLine(), " 'A B'  1  2");
  std::vector<std::string> rest;
  while (in.NextToken(token)) rest.emplace_back(token);
  EXPECT_EQ(rest, (std::vector<std::string>{"101", "1", "2", "3", "4", "5"}));
  // The count of 4 holds only if "\r\n" ends one line and a lone "\r" ends one too.
  EXPECT_EQ(in.line(), 4);
}

TEST(TokenReaderTest, RestOfLineIsEmptyWhenTheTokenEndsTheLine) {
  TokenReader in("100\r\n'T' 1 1\r\n");
  std::string_view token;
  ASSERT_TRUE(in.NextToken(token));
  EXPECT_EQ(in.RestOfLine(), "");
  ASSERT_TRUE(in.NextToken(token));
  EXPECT_EQ(token, "'T'");
}

TEST(TokenReaderTest, ReadFailuresCarryTheirReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"", "line 1: the file ends before all values are read"},
      {"1\n\nabc", "line 3: \"abc\" is not a number"},
      {"1e39", "line 1: a value is beyond the range of the numbers kept"},
  };
  for (const Case& c : cases) {
    TokenReader in(c.text);
    float value = 0;
    bool ok = true;
    while (ok) ok = in.ReadSingle(value);
    EXPECT_EQ(in.reason(), c.reason) << c.text;
  }
  TokenReader in("40000");
  int16_t count = 0;
  EXPECT_FALSE(in.ReadInteger(count));
  EXPECT_EQ(in.reason(), "line 1: a whole number lies outside -32768..32767");
}

TEST(TitleLineTest, Scan) {
  using S = TitleLine::Status;
  struct Case {
    const char* line;
    S status;
    const char* title;
    int kind;
    int option;
  };
  // In 'T'12 the kind is 1 and the option 2: each is a single digit, not part of a number 12. A
  // value that is not found stays 0.
  const Case cases[] = {
      {" 'TEST CELL A'  1  1", S::kOk, "TEST CELL A", 1, 1},
      {" 'CELL 2 OF 3'  1  2", S::kOk, "CELL 2 OF 3", 1, 2},  // digits in the title are title
      {" ''  2  1", S::kOk, "", 2, 1},
      {" 'T' 0 0 1 x 0 2", S::kOk, "T", 1, 2},  // zeros and other characters are skipped
      {" 'T'12", S::kOk, "T", 1, 2},
      {" 'T'  1  0", S::kKindOnly, "T", 1, 0},
      {" 'T'  0  0", S::kNoKind, "T", 0, 0},
      {" 'T", S::kNoQuotes, "", 0, 0},
      {" T  1  1", S::kNoQuotes, "", 0, 0},
      {" 'A' 'B' 3 4", S::kOk, "A", 3, 4},
  };
  for (const Case& c : cases) {
    const TitleLine t = ScanTitleLine(c.line);
    EXPECT_EQ(t.status, c.status) << c.line;
    EXPECT_EQ(t.title, c.title) << c.line;
    EXPECT_EQ(t.kind, c.kind) << c.line;
    EXPECT_EQ(t.option, c.option) << c.line;
  }
}

}  // namespace
}  // namespace data
