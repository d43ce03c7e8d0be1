// kvi::Run through string streams: the parser's cases, standard input and output, and the
// commands whose output scripts and CI read.

#include "kvicli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace kvi {
namespace {

namespace fs = std::filesystem;

// The trailing slash lets the tests append a bare file name.
const std::string kExamples = std::string(KV_SOURCE_DIR) + "/examples/";

// Binary mode keeps line endings as they are, which the byte-for-byte comparisons below depend on.
// A file that cannot be opened gives an empty string, and a later replace at a position that was
// not found then throws.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The status starts at -1, which is none of the exit statuses of kvi.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs one command in this process on fresh streams, so no input or output is carried from one run
// to the next. Io holds references, so the three streams must outlive the call to Run. The version
// 9.8.7 is what the --version cases expect to see.
Outcome RunKvi(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  Io io{in, out, err, "9.8.7"};
  Outcome o;
  o.status = Run(args, io);
  o.out = out.str();
  o.err = err.str();
  return o;
}

// A folder of its own for the files a test writes, removed afterwards.
class KviRunTest : public ::testing::Test {
 protected:
  // The test's own name is part of the folder name, so two tests of one run do not write into the
  // same folder.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("kvi-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

// Runs a table of command lines with empty standard input and compares the status and the start of
// both streams. An empty expectation is strict: `check -q` on a good file must print nothing at
// all.
TEST_F(KviRunTest, ParsesCommandsOptionsAndOperands) {
  const std::string cell = kExamples + "TESTCELA.KVI";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart, errStart;  // "" where the stream must be empty
  };
  // The files A and B need not exist: those rows are usage errors, and convert reports a wrong
  // operand count or a bad --sub-layers before it opens a file. In the same way `check --version
  // no-such-file` succeeds, because --version is answered before the file is looked for.
  const Case cases[] = {
      {{}, 2, "", "Usage: kvi COMMAND"},
      {{"--help"}, 0, "Usage: kvi COMMAND", ""},
      {{"help"}, 0, "Usage: kvi COMMAND", ""},
      {{"--version"}, 0, "kvi 9.8.7\n", ""},
      {{"check", "--version", "no-such-file"}, 0, "kvi 9.8.7\n", ""},
      {{"check", "--help"}, 0, "Usage: kvi check", ""},
      {{"diff", "-h"}, 0, "Usage: kvi diff A B", ""},
      {{"frobnicate"}, 2, "", "kvi: unknown command 'frobnicate'\nTry 'kvi --help'.\n"},
      {{"check"}, 2, "", "kvi check: no file given\n"},
      {{"check", "--fast", cell}, 2, "", "kvi check: unknown option '--fast'\n"},
      {{"check", "--format=xml", cell}, 2, "", "kvi check: --format takes text, json or github"},
      {{"check", "--format"}, 2, "", "kvi check: --format needs a value"},
      {{"check", "-q", cell}, 0, "", ""},
      {{"check", "--", cell}, 0, cell + ": ok\n", ""},
      {{"check", "--format", "text", cell}, 0, cell + ": ok\n", ""},
      {{"convert", "--sub-layers", "0", "A", "B"}, 2, "", "kvi convert: --sub-layers takes"},
      {{"convert", "--sub-layers=x", "A", "B"}, 2, "", "kvi convert: --sub-layers takes"},
      {{"convert", "--json", "A", "B"}, 2, "", "kvi convert: give the MERVALO file only"},
      {{"show", cell, cell}, 2, "", "kvi show: give one file\n"},
      {{"diff", cell}, 2, "", "kvi diff: give two files\n"},
      {{"set", cell}, 2, "", "kvi set: give the data file and PATH=VALUE\n"},
      {{"set", cell, "title"}, 2, "", "kvi set: 'title' is not PATH=VALUE\n"},
      {{"set", cell, "materials[9].ca_cc=1"}, 2, "", "kvi set: materials[9]: no such row"},
      {{"set", cell, "materials[x].ca_cc=1"},
       2,
       "",
       "kvi set: \"materials[x].ca_cc\" has a bad index\n"},
      {{"set", cell, "title.x=1"}, 2, "", "kvi set: \"title.x\" is not a path of the problem\n"},
      {{"set", cell, "materials=1"}, 2, "", "kvi set: materials holds a table, not a value\n"},
      {{"check", "no-such-file"}, 2, "", "no-such-file: error: cannot open file:"},
      {{"schema"}, 0, "{\n  \"$schema\": \"https://json-schema.org/", ""},
      {{"schema", cell}, 2, "", "kvi schema: takes no file\n"},
  };
  for (const Case& c : cases) {
    std::string line;
    // The joined command line is the failure message, since the rows have no names.
    for (const std::string& a : c.args) line += a + " ";
    const Outcome o = RunKvi(c.args);
    EXPECT_EQ(o.status, c.status) << line;
    if (c.outStart.empty()) {
      EXPECT_EQ(o.out, "") << line;
    } else {
      // substr takes at most what is there, so output shorter than the expected start fails the
      // comparison instead of throwing.
      EXPECT_EQ(o.out.substr(0, c.outStart.size()), c.outStart) << line;
    }
    if (c.errStart.empty()) {
      EXPECT_EQ(o.err, "") << line;
    } else {
      EXPECT_EQ(o.err.substr(0, c.errStart.size()), c.errStart) << line;
    }
  }
}

// Pipes commands into one another through strings: the output of one run is the standard input of
// the next.
TEST_F(KviRunTest, DashIsStandardInputAndStandardOutput) {
  const std::string cell = ReadFile(kExamples + "TESTCELA.KVI");
  const std::string restart = ReadFile(kExamples + "RESTARTA.KVI");
  Outcome o = RunKvi({"check", "-"}, cell);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "<stdin>: ok\n");

  // One input data file and one restart file make the round trip. No option tells from-json which
  // kind it gets, so the kind has to travel in the JSON.
  for (const std::string& file : {cell, restart}) {
    const Outcome json = RunKvi({"json", "-"}, file);
    ASSERT_EQ(json.status, 0) << json.err;
    o = RunKvi({"from-json", "-", "-"}, json.out);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, file) << "JSON and back through the pipes gives the file, byte for byte";
  }
  // With the data on standard output, the findings go to standard error.
  std::string curved = cell;
  // 21 is the length of the text sought, not of its replacement, which is one character longer.
  // The void ratio .9 becomes 1.3, which draws a warning but no error, so the data is still
  // written and the status stays 0.
  curved.replace(curved.find(" 107  .9  1  .000005 "), 21, " 107  1.3  1  .000005 ");
  o = RunKvi({"from-json", "-", "-"}, RunKvi({"json", "-"}, curved).out);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, curved);
  EXPECT_NE(o.err.find("<stdin>: warning: compressible foundation material 1"), std::string::npos)
      << o.err;

  // A problem that fails its check writes nothing on standard output.
  std::string json = RunKvi({"json", "-"}, cell).out;
  // Zero sub-layers is an error of the completeness check, so the status is 1 and not the 2 of a
  // file that cannot be read.
  json.replace(json.find("\"sub_layers\": 4"), 15, "\"sub_layers\": 0");
  o = RunKvi({"from-json", "-", "-"}, json);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("<stdin>:0"), 0u);
  EXPECT_NE(o.err.find("error: foundation layer 1"), std::string::npos) << o.err;

  // The sub-layers come from the option because a MERVALO file has none. The output must begin
  // with the line code 100 of a data file.
  o = RunKvi({"convert", "--sub-layers", "4", "-", "-"}, ReadFile(kExamples + "TESTCELA.MER"));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.substr(0, 5), " 100 ");

  o = RunKvi({"show", "-"}, cell);
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("Title: TEST CELL A"), std::string::npos);
}

TEST_F(KviRunTest, CheckFormatsForScriptsAndCi) {
  const std::string cell = kExamples + "TESTCELA.KVI";
  const std::string broken = Path("BROKEN.KVI");
  std::string text = ReadFile(cell);
  // Two warnings on line 8 (the void ratio rises), an error on line 11.
  text.replace(text.find(" 110  3  1  .00001 "), 19, " 110  3  1 -.00001 ");
  // This second edit moves the first void ratio from .9 to 1.3. Both edits stay within their
  // lines, so the line numbers expected below still hold.
  text.replace(text.find(" 107  .9  1  .000005 "), 21, " 107  1.3  1  .000005 ");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before check reads it.
  std::ofstream(broken, std::ios::binary) << text;

  // One good file, one that fails and one that is missing: the missing file's status 2 outranks
  // the 1 of the failed check. In this format it is reported in the array too, so standard error
  // stays empty.
  Outcome o = RunKvi({"check", "--format=json", cell, broken, Path("MISSING")});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "");
  const auto findings = nlohmann::json::parse(o.out);
  ASSERT_TRUE(findings.is_array());
  ASSERT_EQ(findings.size(), 4u) << o.out;
  EXPECT_EQ(findings[2], nlohmann::json::parse(R"({"file": ")" + broken + R"(", "line": 11,
      "severity": "error", "message":
      "dredged fill material 1 (identification 2): point 2 has a negative permeability",
      "table": "materials", "row": 2, "point": 2})"));
  EXPECT_EQ(findings[0]["severity"], "warning");
  EXPECT_EQ(findings[0]["line"], 8);
  EXPECT_EQ(findings[0]["row"], 1);
  EXPECT_EQ(findings[0]["point"], 2);
  EXPECT_EQ(findings[3]["file"], Path("MISSING"));
  // A finding without a place in the file keeps the key "line" with null, but has no "table" key
  // at all.
  EXPECT_TRUE(findings[3]["line"].is_null());
  EXPECT_FALSE(findings[3].contains("table"));

  // With nothing to report the output is still a JSON document, an empty array, so a script can
  // parse it without a special case.
  o = RunKvi({"check", "--format=json", "--quiet", cell});
  EXPECT_EQ(o.out, "[]\n") << "nothing failed";
  o = RunKvi({"check", "--format=json", "--quiet", broken});
  EXPECT_EQ(nlohmann::json::parse(o.out).size(), 1u) << "--quiet leaves out the warnings";

  o = RunKvi({"check", "--format=github", broken});
  EXPECT_EQ(o.status, 1);
  // The head stops after the material's name, leaving the wording of the warning free to change.
  const std::string head =
      "::warning file=" + broken + ",line=8::compressible foundation material 1";
  EXPECT_EQ(o.out.substr(0, head.size()), head) << o.out;
  EXPECT_NE(o.out.find("\n::error file=" + broken +
                       ",line=11::dredged fill material 1 (identification 2): point 2 has a "
                       "negative permeability\n"),
            std::string::npos)
      << o.out;
  // The workflow command's own characters in a file name are escaped.
  o = RunKvi({"check", "--format=github", "-"}, "x\n");
  EXPECT_EQ(o.out.substr(0, 29), "::error file=<stdin>,line=1::");
  // The comma, the colon and the percent sign become %2C, %3A and %25. Left as they are, they
  // could end the file property early or be read as an escape. The message follows the name
  // directly, as a file that cannot be opened has no line.
  o = RunKvi({"check", "--format=github", Path("a,b:100%")});
  EXPECT_NE(o.out.find("a%2Cb%3A100%25::cannot open file"), std::string::npos) << o.out;
}

// The suggested command must repeat the file name as given, so that it can be copied and run.
TEST_F(KviRunTest, CheckSuggestsConvertingAMervaloFile) {
  const std::string mer = kExamples + "TESTCELA.MER";
  const Outcome o = RunKvi({"check", mer});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find(mer +
                       ": note: a MERVALO data file? Convert it with: kvi convert "
                       "--sub-layers N " +
                       mer + " NEW.KVI\n"),
            std::string::npos)
      << o.out;
  // Also on standard input, told by its contents.
  EXPECT_NE(RunKvi({"check", "-"}, ReadFile(mer)).out.find("note: a MERVALO data file?"),
            std::string::npos);
  // Text that is neither format gets its error without the suggestion.
  EXPECT_EQ(RunKvi({"check", "-"}, "garbage\n").out.find("note:"), std::string::npos);
}

TEST_F(KviRunTest, DiffComparesProblemsValueByValue) {
  const std::string a = kExamples + "TESTCELA.KVI", b = Path("B.KVI");
  std::string text = ReadFile(a);
  // Other spacing and spelling of the same values, and one changed permeability.
  text.replace(text.find(" 115  .05  .3 "), 14, " 115   0.050   .30  ");
  text.replace(text.find(" 110  3  1  .00001 "), 19, " 110  3  1  7E-06 ");
  // Closes the file at the end of the statement, so the diff below sees all of it.
  std::ofstream(b, std::ios::binary) << text;
  Outcome o = RunKvi({"diff", a, b});
  EXPECT_EQ(o.status, 1);
  // The exact text shows that .05 against 0.050 is no change, and that 7E-06 is printed as
  // 0.000007. Points count from 1, so the second point of the curve is point 2.
  EXPECT_EQ(o.out, "material 2 (identification 2), point 2: permeability 0.00001 -> 0.000007\n");
  o = RunKvi({"diff", a, "-"}, ReadFile(a));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");

  // A point added to the first curve, and a material removed.
  auto json = nlohmann::ordered_json::parse(RunKvi({"json", a}).out);
  // The list of key and value pairs becomes one JSON object, the third point of the first curve.
  json["materials"][0]["curve"].push_back(
      {{"void_ratio", 0.8}, {"effective_stress", 2}, {"permeability", 4e-6}});
  // ASSERT, because both diffs that follow need C.KVI.
  ASSERT_EQ(RunKvi({"from-json", "-", Path("C.KVI")}, json.dump()).status, 0);
  o = RunKvi({"diff", a, Path("C.KVI")});
  EXPECT_EQ(o.out, "material 1 (identification 1), point 3 added\n");
  // Swapping the operands turns "added" into "removed": the first file is the old state.
  o = RunKvi({"diff", Path("C.KVI"), a});
  EXPECT_EQ(o.out, "material 1 (identification 1), point 3 removed\n");

  o = RunKvi({"diff", a, kExamples + "RESTARTA.KVI"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out.substr(0, 36), "kind \"input data\" -> \"restart data\"\n");
  // The line breaks on both sides make this match a whole line, not a part of a longer one.
  EXPECT_NE(o.out.find("\nincompressible foundation removed\n"), std::string::npos);

  // Both files are read before anything is compared, so a missing second file leaves standard
  // output empty.
  o = RunKvi({"diff", a, Path("MISSING")});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("MISSING: error: cannot open file"), std::string::npos);
}

// Works on a copy, as set changes the file it is given.
TEST_F(KviRunTest, SetChangesValuesThroughTheCheck) {
  const std::string file = Path("CELL.KVI");
  fs::copy_file(kExamples + "TESTCELA.KVI", file);
  // Paths count from 0 and the words of diff from 1: materials[1].curve[0] comes back as material
  // 2, point 1. The title holds one backslash, which diff prints doubled.
  Outcome o = RunKvi({"set", file, "materials[1].curve[0].permeability=2e-6", "title=CELL \\B",
                      "print_times[0].time=400"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  o = RunKvi({"diff", kExamples + "TESTCELA.KVI", file});
  EXPECT_EQ(o.out,
            "title \"TEST CELL A\" -> \"CELL \\\\B\"\n"
            "material 2 (identification 2), point 1: permeability 0.001 -> 0.000002\n"
            "print time 1: time 365 -> 400\n");

  // Refused by the check: nothing written.
  const std::string before = ReadFile(file);
  o = RunKvi({"set", file, "foundation_layers[0].sub_layers=0"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("error: foundation layer 1: the number of sub-layers 0"), std::string::npos)
      << o.out;
  EXPECT_EQ(ReadFile(file), before);
  // Refused by the reader of the JSON: the type and the key are named.
  o = RunKvi({"set", file, "materials[0].specific_gravity=heavy"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("materials[0].specific_gravity"), std::string::npos) << o.out;
  // A key unknown inside a row is refused with status 1, whereas title.x in the table of usage
  // errors gives 2.
  o = RunKvi({"set", file, "materials[0].colour=1"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("colour"), std::string::npos) << o.out;
  EXPECT_EQ(ReadFile(file), before);
  // A title of digits in quotes stays a text.
  EXPECT_EQ(RunKvi({"set", file, "title=\"123\""}).status, 0);
  // The quotes mark the value as text and are not part of the title.
  EXPECT_NE(RunKvi({"show", file}).out.find("Title: 123\n"), std::string::npos);
}

TEST_F(KviRunTest, ShowKeepsOneValuePerChangedLineAndNeverFailsOnAReadableFile) {
  const std::string a = kExamples + "TESTCELA.KVI";
  std::string text = ReadFile(a);
  const std::string shown = RunKvi({"show", a}).out;
  const size_t row = shown.find("\n   14  ");
  ASSERT_NE(row, std::string::npos) << "rows begin with their file line:\n" << shown;
  // Cuts out that one row, from after its line break to the next, and looks for the print time 365
  // in it.
  EXPECT_NE(shown.substr(row + 1, shown.find('\n', row + 1) - row - 1).find("  365  "),
            std::string::npos);
  // Widening one climate value changes one line of the summary.
  text.replace(text.find(" 120  .25  .25 "), 15, " 120  .2512345  .25 ");
  const std::string wider = RunKvi({"show", "-"}, text).out;
  std::istringstream x(shown), y(wider);
  int changed = 0, lines = 0;
  // Compares the summaries line by line and counts the pairs that differ. The loop ends with the
  // shorter text, so the count of lines below guards against a comparison that stopped early.
  for (std::string l1, l2; std::getline(x, l1) && std::getline(y, l2); ++lines) changed += l1 != l2;
  EXPECT_EQ(changed, 1);
  EXPECT_GT(lines, 40);

  // A file cut short: what was read, the finding, then the raw remaining lines, status 0.
  std::string cut = ReadFile(a);
  cut.replace(cut.find(" 109  6  .01  .001 "), 19, " 109  6  x\\y  .001 ");
  const Outcome o = RunKvi({"show", "-"}, cut);
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("    8               2         0.9"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("Climate"), std::string::npos) << "nothing shown that was not read";
  EXPECT_NE(o.out.find("<stdin>:10: error: "), std::string::npos) << o.out;
  // The raw lines begin with the one that failed, and its backslash is printed doubled.
  EXPECT_NE(o.out.find("\n   10   109  6  x\\\\y  .001 \n   11   110  3  1  .00001 \n"),
            std::string::npos)
      << o.out;
  EXPECT_EQ(RunKvi({"show", Path("MISSING")}).status, 2) << "no file at all is still trouble";
}

}  // namespace
}  // namespace kvi
