/*
 * Checks the taking of options through tables of command lines, each row naming the expected
 * result and stored values. Every row goes through Take, which runs TakeSketranOptions on a fresh
 * argument list and fresh option structures, so no row sees another's settings. Rows that end in
 * kError are checked for the result and a message only; the others also for the values, the device
 * choice and the arguments left over.
 */
#include "plotter/sketran_options.h"

#include "graphics/command_line_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plotter {
namespace {

using graphics::DeviceOptions;
using graphics::OptionsResult;

// `args` after the program's name, taken as main() takes them.
struct Taken {
  OptionsResult result;
  DeviceOptions devices;
  SketranOptions options;
  std::string message;
  std::vector<std::string> left;  // what the program sees afterwards
};

Taken Take(const std::vector<std::string>& args) {
  graphics::testing::CommandLine line(args);
  Taken t;
  t.result = TakeSketranOptions(line.argc, line.argv(), t.devices, t.options, t.message);
  // Read after the call, which takes the options and their values out of the list.
  t.left = line.Left();
  return t;
}

// The comparing options: --with repeats up to its limit, --measured names a
// file; both are the program's and choose no device.
TEST(CompareOptionsTest, RunsInOrderASurveyAndTheLimits) {
  struct Case {
    std::vector<std::string> args;
    OptionsResult result;
    std::vector<std::string> runs;
    std::string measured;
  };
  // The first row mixes both spellings, a separate value and one after '=', and keeps the
  // extension of runs/C.skd as typed. Four runs are taken and a fifth is refused; an empty value
  // and an option at the end of the line are errors too.
  const Case cases[] = {
      {{"--with", "B", "--with=runs/C.skd", "A", "--measured", "p.csv"},
       OptionsResult::kOk,
       {"B", "runs/C.skd"},
       "p.csv"},
      {{"--with", "B", "--with", "C", "--with", "D", "--with", "E", "A"},
       OptionsResult::kOk,
       {"B", "C", "D", "E"},
       ""},
      {{"--with", "B", "--with", "C", "--with", "D", "--with", "E", "--with", "F", "A"},
       OptionsResult::kError,
       {},
       ""},
      {{"--with=", "A"}, OptionsResult::kError, {}, ""},
      {{"A", "--with"}, OptionsResult::kError, {}, ""},
      {{"--measured=", "A"}, OptionsResult::kError, {}, ""},
  };
  for (const Case& c : cases) {
    const Taken t = Take(c.args);
    // Each row has at least two arguments, so args[1] exists.
    ASSERT_EQ(t.result, c.result) << c.args[1];
    if (c.result == OptionsResult::kError) {
      EXPECT_FALSE(t.message.empty());
      continue;
    }
    EXPECT_EQ(t.options.compare.withRuns, c.runs);
    EXPECT_EQ(t.options.compare.measuredFile, c.measured);
    EXPECT_EQ(t.devices.kind, DeviceOptions::Kind::kTerminal);
    // Neither option sets csvDir or htmlDir, so this stays true.
    EXPECT_TRUE(t.devices.terminalWhenAlone);
    EXPECT_EQ(t.left, std::vector<std::string>{"A"});
  }
}

// --csv is the program's: it mixes with the library's options, and alone it
// chooses no picture device; an empty folder is refused.
// --style and --units are the program's: they choose no device.
TEST(LookOptionsTest, StyleAndUnitsTakeOnlyTheirWords) {
  struct Case {
    std::vector<std::string> args;
    OptionsResult result;
    bool report;
    Units units;
  };
  // The words are matched by case, so Report is refused. Without the options the look keeps its
  // defaults, no report and Units::kNone.
  const Case cases[] = {
      {{"--style", "report", "--units", "si", "A"}, OptionsResult::kOk, true, Units::kSi},
      {{"--style=default", "--units=us", "A"}, OptionsResult::kOk, false, Units::kUs},
      {{"A"}, OptionsResult::kOk, false, Units::kNone},
      {{"--style", "Report", "A"}, OptionsResult::kError, false, Units::kNone},
      {{"--units", "metric", "A"}, OptionsResult::kError, false, Units::kNone},
      {{"A", "--style"}, OptionsResult::kError, false, Units::kNone},
  };
  for (const Case& c : cases) {
    const Taken t = Take(c.args);
    // Names args[0] because the row with A alone has no second argument.
    ASSERT_EQ(t.result, c.result) << c.args[0];
    if (c.result == OptionsResult::kError) {
      EXPECT_FALSE(t.message.empty());
      continue;
    }
    EXPECT_EQ(t.options.look.report, c.report);
    EXPECT_EQ(t.options.look.units, c.units);
    EXPECT_EQ(t.devices.kind, DeviceOptions::Kind::kTerminal);
    EXPECT_EQ(t.left, std::vector<std::string>{"A"});
  }
}

TEST(CsvOptionTest, TakenBesideTheDevicesAndChoosesNoPicture) {
  struct Case {
    std::vector<std::string> args;
    OptionsResult result;
    std::string csv, png;
    bool terminalWhenAlone;
  };
  // --png and --csv fill separate folders, A and B in the first row. terminalWhenAlone is false
  // once csvDir is set, with or without a picture device beside it.
  const Case cases[] = {
      {{"--png", "A", "--csv", "B", "RUN1"}, OptionsResult::kOk, "B", "A", false},
      {{"--csv=out/nested", "RUN1"}, OptionsResult::kOk, "out/nested", "", false},
      {{"RUN1"}, OptionsResult::kOk, "", "", true},
      {{"--csv=", "RUN1"}, OptionsResult::kError, "", "", true},
      {{"RUN1", "--csv"}, OptionsResult::kError, "", "", true},
  };
  for (const Case& c : cases) {
    const Taken t = Take(c.args);
    ASSERT_EQ(t.result, c.result) << c.args[0] << ": " << t.message;
    if (c.result == OptionsResult::kError) {
      EXPECT_FALSE(t.message.empty());
      continue;
    }
    EXPECT_EQ(t.options.csvDir, c.csv);
    EXPECT_EQ(t.devices.pngDir, c.png);
    EXPECT_EQ(t.devices.terminalWhenAlone, c.terminalWhenAlone);
    EXPECT_EQ(t.left, std::vector<std::string>{"RUN1"});
  }
}

}  // namespace
}  // namespace plotter
