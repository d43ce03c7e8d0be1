/*
 * Checks that a problem survives the trip from data file to JSON and back, and that bad JSON is
 * refused with an exact message. The round-trip tests share two helpers: Written gives the bytes
 * the writer makes of a problem, and ThroughJson reads a file's text, passes it through
 * ProblemToJson and ProblemFromJson and hands the result to Written. Comparing file bytes covers
 * reader, converter and writer at once. The remaining tests edit the JSON itself, starting from
 * the problem of MakeTestCellA, and look at the status or at single fields.
 */
#include "kvicli/problem_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace kvi {
namespace {

using data::testing::NewProblem;
using data::testing::ReadBytes;
using Json = nlohmann::ordered_json;

// Writes `problem` as VARDELO's writer does and returns the file's bytes ("" when refused).
std::string Written(data::ProblemData& problem, DataKind kind, const std::string& path) {
  // The two kinds of file have their own writers, so the kind has to match what the problem was
  // filled as.
  const sys::Status r = kind == DataKind::kRestartData ? data::WriteRestartFile(problem, path)
                                                       : data::WriteDataFile(problem, path);
  // A refusal turns into an empty string, which is why callers check that their original is not
  // empty before they compare.
  return r.ok() ? ReadBytes(path) : std::string();
}

// A data file's text read, turned into JSON and back, and written again.
std::string ThroughJson(const std::string& text, DataKind kind, const std::string& path) {
  // Two separate problems are used, so that a value lost in the JSON cannot be supplied by the one
  // that was read.
  auto read = NewProblem();
  const sys::Status r = kind == DataKind::kRestartData ? data::ReadRestartText(*read, text)
                                                       : data::ReadDataText(*read, text);
  // EXPECT instead of ASSERT, because gtest's ASSERT macros return without a value and this
  // function returns a string. After a failure the later steps still run.
  EXPECT_TRUE(r.ok()) << r.message();
  auto back = NewProblem();
  const sys::Result<DataKind> parsed = ProblemFromJson(ProblemToJson(*read, kind), *back);
  EXPECT_TRUE(parsed.ok()) << parsed.status.message();
  EXPECT_EQ(parsed.value, kind);
  return Written(*back, kind, path);
}

// Compares with the bytes of the example files themselves, so here the writer must also reproduce
// their layout, not just agree with itself.
TEST(ProblemJsonTest, TheExamplesComeBackByteForByte) {
  const std::string out = (data::testing::TempFolder() / "OUT.KVI").string();
  for (const auto& [name, kind] : {std::pair{"TESTCELA.KVI", DataKind::kInputData},
                                   std::pair{"RESTARTA.KVI", DataKind::kRestartData}}) {
    const std::string original = ReadBytes(data::testing::SourcePath("examples/") + name);
    // Without this stop, an empty original would equal the empty string of a refused write and the
    // comparison would pass.
    ASSERT_FALSE(original.empty()) << name;
    EXPECT_EQ(ThroughJson(original, kind, out), original) << name;
  }
}

// Both sides come from the writer here: the problem is written once directly and once after the
// trip through JSON. 150 seeds and two kinds give 300 round trips, and the seed in the message is
// enough to repeat a failing one.
TEST(ProblemJsonTest, RandomProblemsComeBackByteForByte) {
  const auto folder = data::testing::TempFolder();
  const std::string first = (folder / "A.KVI").string(), second = (folder / "B.KVI").string();
  auto problem = NewProblem();
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    for (DataKind kind : {DataKind::kInputData, DataKind::kRestartData}) {
      if (kind == DataKind::kInputData) {
        data::MakeRandomProblem(*problem, seed);
      } else {
        data::MakeRandomRestart(*problem, seed);
      }
      const std::string original = Written(*problem, kind, first);
      ASSERT_FALSE(original.empty()) << "seed " << seed;
      EXPECT_EQ(ThroughJson(original, kind, second), original) << "seed " << seed;
    }
  }
}

// Guards the rule that "secondary_compression" is given as 1 when a material carries ratios other
// than the defaults, even if the problem read back does not simulate it.
TEST(ProblemJsonTest, MaterialValuesOfAProblemWithoutSecondaryCompressionStay) {
  // G = 0 reads as "not simulated", and the writer would put 0.04 and 0.15 in place of 0.05.
  auto problem = NewProblem();
  data::MakeTestCellA(*problem);
  problem->SecondaryCompression = 1;
  problem->Material[2][data::kSecondaryRatio] = 0.05f;
  const std::string path = (data::testing::TempFolder() / "CELL.KVI").string();
  const std::string original = Written(*problem, DataKind::kInputData, path);
  // Makes sure .05 reached the first file. If the writer had already replaced it, both files would
  // hold the default and the comparison below would prove nothing.
  ASSERT_NE(original.find(" 2  2.65  .05  .15  2 "), std::string::npos);
  EXPECT_EQ(ThroughJson(original, DataKind::kInputData, path), original);
}

// The table counts materials and points from 1 and JSON from 0, so Material[1] is materials[0]. A
// count of 2.5 still gives the curve two points, and the odd count travels beside them as
// "point_count".
TEST(ProblemJsonTest, APointCountThatIsNotTheNumberOfPointsIsKept) {
  auto problem = NewProblem();
  data::MakeTestCellA(*problem);
  problem->Material[1][data::kCurvePointCount] = 2.5f;
  const Json json = Json::parse(ProblemToJson(*problem, DataKind::kInputData));
  EXPECT_EQ(json["materials"][0]["point_count"], 2.5);
  // The second material's count equals its number of points, so the key is left out.
  EXPECT_FALSE(json["materials"][1].contains("point_count"));
  auto back = NewProblem();
  ASSERT_TRUE(ProblemFromJson(json.dump(), *back).ok());
  EXPECT_EQ(back->Material[1][data::kCurvePointCount], 2.5f);
  // Index 2 is the second and last point, which shows that the fraction in the count did not cut
  // the curve short.
  EXPECT_EQ(back->MaterialCurve[1][data::kPermeability][2],
            problem->MaterialCurve[1][data::kPermeability][2]);
}

// Each case breaks one thing in a valid problem and expects the full message, path included. A
// change of wording in the reader therefore has to be made here too.
TEST(ProblemJsonTest, ErrorsNameTheJsonPath) {
  auto cell = NewProblem();
  data::MakeTestCellA(*cell);
  const Json base = Json::parse(ProblemToJson(*cell, DataKind::kInputData));
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*change)(Json&);
    const char* error;
  };
  const Case cases[] = {
      {"not an object", [](Json& j) { j = Json::array(); }, "(top): not an object"},
      {"no kind", [](Json& j) { j.erase("kind"); }, "kind: missing"},
      {"other kind", [](Json& j) { j["kind"] = "input"; },
       "kind: not \"input data\" or \"restart data\""},
      {"unknown key", [](Json& j) { j["materials"][0]["colour"] = 1; },
       "materials[0].colour: unknown key"},
      {"string for a number", [](Json& j) { j["materials"][1]["curve"][1]["permeability"] = "x"; },
       "materials[1].curve[1].permeability: not a number"},
      {"title a number", [](Json& j) { j["title"] = 5; }, "title: not a string"},
      {"title quote", [](Json& j) { j["title"] = "A'B"; },
       "title: a single quote would end the title"},
      {"title euro", [](Json& j) { j["title"] = "\xE2\x82\xAC"; },
       "title: the character U+20AC is not in code page 437"},
      {"31 materials",
       [](Json& j) {
         while (j["materials"].size() < 31) j["materials"].push_back(j["materials"][1]);
       },
       "materials: 31 materials, more than the 30 the table holds"},
      {"61 points",
       [](Json& j) {
         // A reference, so that the points are added to the case's own JSON. The second point is
         // repeated until there are 61, one more than fits.
         Json& curve = j["materials"][0]["curve"];
         while (curve.size() < 61) curve.push_back(curve[1]);
       },
       "materials[0].curve: 61 points, more than the 60 the table holds"},
      {"101 layers",
       [](Json& j) {
         Json& layers = j["foundation_layers"];
         while (layers.size() < 101) layers.push_back(layers[0]);
       },
       "foundation_layers: 101 layers, more than the 100 the table holds"},
      {"100 print times",
       [](Json& j) {
         Json& times = j["print_times"];
         while (times.size() < 100) times.push_back(times[0]);
       },
       "print_times: 100 print times, more than the 99 the table holds"},
      {"curve not an array", [](Json& j) { j["materials"][0]["curve"] = 2; },
       "materials[0].curve: not an array"},
      {"eleven months", [](Json& j) { j["climate"].erase(11); },
       "climate: 11 months, a year has 12"},
      {"days per month 30.5", [](Json& j) { j["desiccation"]["days_per_month"] = 30.5; },
       "desiccation.days_per_month: not a whole number"},
      {"execution option 40000", [](Json& j) { j["execution_option"] = 40000; },
       "execution_option: not within -32768..32767"},
      {"beyond a float", [](Json& j) { j["incompressible_foundation"]["void_ratio"] = 1e39; },
       "incompressible_foundation.void_ratio: beyond the range of the numbers kept"},
      {"new fill on a print time without fill",
       [](Json& j) { j["print_times"][0]["void_ratio"] = 1; },
       "print_times[0].void_ratio: only a print time that adds fill (thickness above 0) has this"},
      {"new fill without its values", [](Json& j) { j["print_times"][0]["thickness"] = 1; },
       "print_times[0].void_ratio: missing"},
      {"foundation materials beyond the materials",
       [](Json& j) { j["num_foundation_materials"] = 3; },
       "num_foundation_materials: not within 0..2 (the materials given)"},
      {"point count beyond the curve", [](Json& j) { j["materials"][0]["point_count"] = 3; },
       "materials[0].point_count: 3 does not give the 2 points of the curve"},
      {"no first fill layer", [](Json& j) { j.erase("first_fill_layer"); },
       "first_fill_layer: missing"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    Json j = base;
    c.change(j);
    auto problem = NewProblem();
    const sys::Result<DataKind> r = ProblemFromJson(j.dump(), *problem);
    EXPECT_TRUE(r.status.Is(sys::Code::kInvalidArgument)) << c.name;
    EXPECT_EQ(r.status.message(), c.error) << c.name;
  }

  // Text that is not JSON at all is corrupt, not a wrong value.
  auto problem = NewProblem();
  // Apart from its size this is valid JSON, an empty object with blanks inside. Its 16777218 bytes
  // are two more than 16 MB, so the size alone must cause the refusal.
  const std::string huge = "{" + std::string(16 * 1024 * 1024, ' ') + "}";
  const sys::Result<DataKind> large = ProblemFromJson(huge, *problem);
  EXPECT_TRUE(large.status.Is(sys::Code::kCorruption));
  EXPECT_EQ(large.status.message(), "malformed JSON: larger than 16 MB");
  // The text ends after 9 characters, so the parser misses the value at column 10. Only the start
  // of the message is compared, because the rest is the JSON library's wording.
  const sys::Result<DataKind> broken = ProblemFromJson("{\"kind\": ", *problem);
  EXPECT_TRUE(broken.status.Is(sys::Code::kCorruption));
  EXPECT_EQ(broken.status.message().rfind("malformed JSON: parse error at line 1, column 10", 0),
            0u)
      << broken.status.message();
  // 65 opening brackets: the last one is element 0 of the 64th array, hence a path of 64 times
  // "[0]". No bracket is closed, so the expected message also shows that the depth is reported
  // ahead of the missing ends.
  std::string deep(kMaxJsonNesting + 1, '['), path;
  for (size_t level = 0; level < kMaxJsonNesting; ++level) path += "[0]";
  const sys::Result<DataKind> nested = ProblemFromJson(deep, *problem);
  EXPECT_TRUE(nested.status.Is(sys::Code::kCorruption));
  EXPECT_EQ(nested.status.message(),
            "malformed JSON: " + path + ": nested more than 64 levels deep");
}

// Numbers that do not fit a field exactly but are accepted: 1e-50 becomes 0, whereas 1e39 in the
// test above is an error. 0.80000001 rounds to the same float as 0.8, since floats near 0.8 lie
// about 6e-8 apart. 30.0 counts as whole, unlike 30.5.
TEST(ProblemJsonTest, NumbersAsScriptsWriteThem) {
  auto cell = NewProblem();
  data::MakeTestCellA(*cell);
  Json j = Json::parse(ProblemToJson(*cell, DataKind::kInputData));
  j["incompressible_foundation"]["permeability"] = 1e-50;     // below the smallest float
  j["incompressible_foundation"]["void_ratio"] = 0.80000001;  // more digits than a float has
  j["desiccation"]["days_per_month"] = 30.0;                  // whole, written with a point
  auto problem = NewProblem();
  const sys::Result<DataKind> r = ProblemFromJson(j.dump(), *problem);
  ASSERT_TRUE(r.ok()) << r.status.message();
  EXPECT_EQ(problem->IncompFoundation[data::kFoundationPermeability], 0);
  EXPECT_EQ(problem->IncompFoundation[data::kFoundationVoidRatio], 0.8f);
  EXPECT_EQ(problem->DaysPerMonth, 30);
}

}  // namespace
}  // namespace kvi
