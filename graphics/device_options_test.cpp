/*
 * Checks how TakeDeviceOptions divides a command line between the library and the program, and
 * what the usage text contains. Two tables of cases run through the same helper, Take, which
 * builds a fresh argv for each case and gathers the results in one struct. The first table looks
 * at the kind, the PNG folder, the frame size and the arguments left over; the second at the other
 * outputs, the delay and how they combine. Error cases assert only the result and that there is a
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/command_line_test_support.h"
#include "graphics/graphics.h"

namespace graphics {
namespace {

// `args` after the program's name, taken through TakeDeviceOptions as main() does, with a
// program's own --csv beside the library's options.
struct Taken {
  OptionsResult result;
  DeviceOptions options;
  std::string csv;  // the program's --csv
  std::string message;
  std::vector<std::string> left;  // what the program sees afterwards
  // Starts false, so a case passes only when Take has really looked at the end of argv.
  bool terminated = false;        // argv[argc] is still the null pointer
};

Taken Take(const std::vector<std::string>& args) {
  testing::CommandLine line(args);
  Taken t;
  // The callback writes into `t` by reference, which holds because it is called only while Take
  // runs. Its empty return string means the value is accepted, so --csv never fails here by its
  // value.
  const std::vector<ProgramOption> own = {{"--csv", [&t](const std::string& value) {
                                             t.csv = value;
                                             return std::string();
                                           }}};
  t.result = TakeDeviceOptions(line.argc, line.argv(), t.options, t.message, own);
  // Must follow the call above: `line.argc` is passed by reference, and Left counts by its new
  // value. The strings are copied, so they outlive `line`.
  t.left = line.Left();
  t.terminated = line.Terminated();
  return t;
}

// One command line and what should come of it. With kError the fields after `result` are not
// compared, so those rows fill them with placeholders such as 0.
struct OptionsCase {
  std::vector<std::string> args;
  OptionsResult result;
  std::vector<std::string> left;  // what the program sees afterwards
  DeviceOptions::Kind kind;
  std::string dir;
  int width, height;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter, so a
// failing case shows its command line instead of raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class TakeDeviceOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(TakeDeviceOptionsTest, TakesOnlyItsOwn) {
  const OptionsCase& c = GetParam();
  const Taken t = Take(c.args);
  // ASSERT ends the test on a wrong result, since the fields compared below would then say nothing
  // useful; the message is shown to tell why.
  ASSERT_EQ(t.result, c.result) << t.message;
  if (c.result == OptionsResult::kError) {
    EXPECT_FALSE(t.message.empty());
    return;
  }
  EXPECT_EQ(t.left, c.left);
  EXPECT_TRUE(t.terminated);
  EXPECT_EQ(t.options.kind, c.kind);
  EXPECT_EQ(t.options.pngDir, c.dir);
  EXPECT_EQ(t.options.width, c.width);
  EXPECT_EQ(t.options.height, c.height);
}

using K = DeviceOptions::Kind;
using R = OptionsResult;
// The size errors each stop at a different check: "640" has no separator, "99999999x4" has too
// many digits, "-5x480" has a sign, and "0x480" is well formed but below the smallest side. Rows
// without --size expect 640 by 480, the values DeviceOptions starts with. In the "--" row, --png
// must come back as an ordinary argument and leave the kind at kTerminal.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeDeviceOptionsTest,
    ::testing::Values(
        OptionsCase{{"RUN1", "/D"}, R::kOk, {"RUN1", "/D"}, K::kTerminal, "", 640, 480},
        OptionsCase{{"--png", "out", "RUN1"}, R::kOk, {"RUN1"}, K::kPng, "out", 640, 480},
        OptionsCase{{"RUN1", "--size=800x600", "--png=o", "/C"},
                    R::kOk,
                    {"RUN1", "/C"},
                    K::kPng,
                    "o",
                    800,
                    600},
        OptionsCase{{"--help"}, R::kHelp, {}, K::kTerminal, "", 640, 480},
        OptionsCase{{"--", "--png", "x"}, R::kOk, {"--png", "x"}, K::kTerminal, "", 640, 480},
        OptionsCase{{"RUN1", "--png"}, R::kError, {}, K::kTerminal, "", 0, 0},
        OptionsCase{{"--size", "640"}, R::kError, {}, K::kTerminal, "", 0, 0},
        OptionsCase{{"--size", "0x480"}, R::kError, {}, K::kTerminal, "", 0, 0},
        OptionsCase{{"--size", "99999999x4"}, R::kError, {}, K::kTerminal, "", 0, 0},
        OptionsCase{{"--size", "-5x480"}, R::kError, {}, K::kTerminal, "", 0, 0}));

// The output options: each goes to its own field, they combine, and a
// malformed value or an unknown option is an error.
struct OutputCase {
  std::vector<std::string> args;
  OptionsResult result;
  std::string png, svg, gif, csv;
  // 500 in the rows that give no --delay, which is the value DeviceOptions starts with.
  int delayMs;
  std::vector<std::string> left;
};

void PrintTo(const OutputCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class OutputOptionsTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputOptionsTest, FieldsAndErrors) {
  const OutputCase& c = GetParam();
  const Taken t = Take(c.args);
  ASSERT_EQ(t.result, c.result) << t.message;
  if (c.result == OptionsResult::kError) {
    EXPECT_FALSE(t.message.empty());
    return;
  }
  const DeviceOptions& o = t.options;
  EXPECT_EQ(o.pngDir, c.png);
  // The kind has no column of its own: it follows from whether a PNG folder was given, so --svg,
  // --gif or --csv alone must leave it at kTerminal.
  EXPECT_EQ(o.kind, c.png.empty() ? DeviceOptions::Kind::kTerminal : DeviceOptions::Kind::kPng);
  EXPECT_EQ(o.svgDir, c.svg);
  EXPECT_EQ(o.gifFile, c.gif);
  EXPECT_EQ(t.csv, c.csv);
  EXPECT_EQ(o.delayMs, c.delayMs);
  EXPECT_EQ(t.left, c.left);
}

// The delays 19 and 20 lie on either side of the lower limit. 600001 has six digits, so it passes
// the length check and is refused by the upper limit. "--gif=" has an empty value while "--svg"
// has none at all, two separate error paths. "--version" is refused as an unknown option, because
// neither the library's table nor the --csv list passed by Take holds it; after "--" even "--pdf"
// is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputOptionsTest,
    ::testing::Values(
        OutputCase{{"--png", "A", "--svg", "A", "--csv", "A", "RUN1"},
                   R::kOk,
                   "A",
                   "A",
                   "",
                   "A",
                   500,
                   {"RUN1"}},
        OutputCase{{"--gif=run.gif", "--delay", "250", "RUN1", "/E"},
                   R::kOk,
                   "",
                   "",
                   "run.gif",
                   "",
                   250,
                   {"RUN1", "/E"}},
        OutputCase{
            {"--csv", "out/nested", "RUN1"}, R::kOk, "", "", "", "out/nested", 500, {"RUN1"}},
        OutputCase{{"RUN1", "-d"}, R::kOk, "", "", "", "", 500, {"RUN1", "-d"}},  // the program's
        OutputCase{{"-h"}, R::kHelp, "", "", "", "", 500, {}},
        OutputCase{{"RUN1", "--help"}, R::kHelp, "", "", "", "", 500, {"RUN1"}},
        OutputCase{{"--delay", "20", "RUN1"}, R::kOk, "", "", "", "", 20, {"RUN1"}},
        // Browsers show shorter delays as 100 ms.
        OutputCase{{"--delay", "19", "RUN1"}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--delay", "0", "RUN1"}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--delay", "-5", "RUN1"}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--delay", "1s"}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--delay", "600001"}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--gif="}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--svg"}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--version"}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--pdf", "x", "RUN1"}, R::kError, "", "", "", "", 0, {}},
        OutputCase{{"--", "--pdf"}, R::kOk, "", "", "", "", 500, {"--pdf"}}));

// Looks for fragments rather than whole lines, so the text can be laid out anew without changing
// the test as long as each fragment stays on one line.
TEST(DeviceOptionsHelpTest, ShowsTheWholeUsage) {
  const std::string help = DeviceOptionsHelp();
  for (const char* o : {"sketran [OPTIONS] BASENAME [/C | /D | /E]",
                        "/C ",
                        "/D ",
                        "/E ",
                        "compressible foundation",
                        "dredged fill",
                        "surface elevation",
                        "--png DIR",
                        "--svg DIR",
                        "--gif FILE",
                        "--delay MS",
                        "--csv DIR",
                        "--size WxH",
                        "-h, --help",
                        "640x480",
                        "Return",
                        "q or Esc",
                        "--with RUN",
                        "--measured F",
                        "--style report",
                        "--units us|si",
                        "Space, Right or PgDn",
                        "Backspace or PgUp",
                        "Home"}) {
    EXPECT_NE(help.find(o), std::string::npos) << o;
  }
  // Lines fit an 80-column terminal.
  std::size_t start = 0;
  // Measures each line without its newline. Text after the last newline would not be measured, so
  // the help has to end with one, as it does.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace graphics
