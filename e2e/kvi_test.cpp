// The data-file tool kvi as a user runs it from a shell: exit statuses, the compiler form of its
// findings, batches of files from a glob, and the JSON round trip through the real programs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kKvi = std::string(KV_BINARY_DIR) + "/kvi";
const std::string kRandom = std::string(KV_BINARY_DIR) + "/tools/make_random_problems";

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// True when `text` starts with `head`, then has `digits` digits, then `tail` ("" or ".KVI...").
bool Digits(const std::string& text, const std::string& head, size_t digits, size_t* end) {
  if (text.rfind(head, 0) != 0 || text.size() < head.size() + digits) return false;
  for (size_t i = head.size(); i < head.size() + digits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  *end = head.size() + digits;
  return true;
}

// "kvi 1.2.3" and a line end.
bool IsVersionLine(const std::string& text) {
  if (text.rfind("kvi ", 0) != 0 || text.back() != '\n') return false;
  int dots = 0;
  for (size_t i = 4; i + 1 < text.size(); ++i) {
    if (text[i] == '.') {
      ++dots;
    } else if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return dots == 2;
}

// Replaces the first `from` in `text`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class KviTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    for (const char* name : {"TESTCELA.KVI", "RESTARTA.KVI", "TESTCELA.MER"}) {
      fs::copy_file(std::string(KV_SOURCE_DIR) + "/examples/" + name, dir + "/" + name);
    }
    const std::string cell = ReadFile(dir + "/TESTCELA.KVI");
    // No sub-layers in the foundation layer, a negative permeability in material 2.
    Write(dir + "/BROKEN.KVI", Replaced(Replaced(cell, " 104  20  1  4 ", " 104  20  1  0 "),
                                        " 110  3  1  .00001 ", " 110  3  1 -.00001 "));
    Write(dir + "/GARBAGE.KVI", " 100 'NOT A FILE'  1  1\r\n 101  x \r\n");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs kvi with `args` in the work folder (a shell command line: globs and pipes work);
  // standard output, and standard error in `err` when given.
  std::string Kvi(const std::string& args, int* status, std::string* err = nullptr) {
    const std::string errFile = dir + "/.stderr";
    const std::string out =
        RunCommand("cd " + dir + " && " + kKvi + " " + args + " 2>" + errFile, status);
    if (err) *err = ReadFile(errFile);
    return out;
  }

  std::string dir;
};

TEST_F(KviTest, CheckReportsEveryFileInTheFormCompilersUse) {
  int status = -1;
  const std::string out =
      Kvi("check TESTCELA.KVI BROKEN.KVI RESTARTA.KVI GARBAGE.KVI MISSING.KVI", &status);
  EXPECT_EQ(out,
            "TESTCELA.KVI: ok\n"
            "BROKEN.KVI:5: error: foundation layer 1: the number of sub-layers 0 is not greater "
            "than 0\n"
            "BROKEN.KVI:11: error: dredged fill material 1 (identification 2): point 2 has a "
            "negative permeability\n"
            "RESTARTA.KVI: ok\n"
            "GARBAGE.KVI:2: error: \"x\" is not a number\n");
  EXPECT_EQ(status, 2) << "a file that cannot be read outweighs a failed one";
  std::string err;
  Kvi("check MISSING.KVI TESTCELA.KVI >/dev/null", &status, &err);
  EXPECT_EQ(err, "MISSING.KVI: error: cannot open file: No such file or directory\n")
      << "a file that cannot be read is a tool error, on standard error";

  EXPECT_EQ(Kvi("check --quiet TESTCELA.KVI BROKEN.KVI RESTARTA.KVI", &status),
            "BROKEN.KVI:5: error: foundation layer 1: the number of sub-layers 0 is not greater "
            "than 0\n"
            "BROKEN.KVI:11: error: dredged fill material 1 (identification 2): point 2 has a "
            "negative permeability\n");
  EXPECT_EQ(status, 1);
  // A specific gravity typed without its point passes the check and warns.
  Write(dir + "/WARN.KVI",
        Replaced(ReadFile(dir + "/TESTCELA.KVI"), " 105  1  2.7 ", " 105  1  27 "));
  const std::string warning =
      "WARN.KVI:6: warning: compressible foundation material 1 (identification 1): the specific "
      "gravity 27 lies outside 2.0 to 3.0, where the solids of soils lie (2.65 to 2.75 for "
      "most)\n";
  EXPECT_EQ(Kvi("check TESTCELA.KVI WARN.KVI", &status),
            "TESTCELA.KVI: ok\n" + warning + "WARN.KVI: ok (1 warning)\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Kvi("check --strict -q TESTCELA.KVI WARN.KVI", &status), warning);
  EXPECT_EQ(status, 1) << "warnings fail with --strict";
}

// The shipped examples and realistic problems of two- to six-point curves, in both unit systems,
// with and without a compressible foundation, secondary compression and new fill, raise nothing.
TEST_F(KviTest, PlausibleProblemsPassStrict) {
  for (const char* name : {"NORTHCEL.KVI", "HARBOR3.KVI", "PORTSI.KVI", "NORTHRES.KVI"}) {
    fs::copy_file(std::string(KV_SOURCE_DIR) + "/e2e/testdata/" + name, dir + "/" + name);
  }
  int status = -1;
  EXPECT_EQ(Kvi("check --strict TESTCELA.KVI RESTARTA.KVI NORTHCEL.KVI HARBOR3.KVI PORTSI.KVI "
                "NORTHRES.KVI",
                &status),
            "TESTCELA.KVI: ok\nRESTARTA.KVI: ok\nNORTHCEL.KVI: ok\nHARBOR3.KVI: ok\n"
            "PORTSI.KVI: ok\nNORTHRES.KVI: ok\n");
  EXPECT_EQ(status, 0);
}

// One planted fault each in TEST CELL A: the first line kvi prints names the fault at its line,
// in the screens' words, and says which screen refuses a value that the check lets through.
TEST_F(KviTest, OnePlantedFaultEachIsNamedAtItsLine) {
  const std::string cell = ReadFile(dir + "/TESTCELA.KVI");
  struct Case {
    const char* from;
    const char* to;
    const char* first;  // the first line of the report, after "F.KVI:"
  };
  const Case cases[] = {
      {"'TEST CELL A'  1  1", "'TEST CELL A'", "1: error: the title line has no file kind code"},
      {" 103  1  1  1 ", " 103  2  1  1 ",
       "4: error: the number of compressible foundation layers 2 does not fit the lines after "
       "it: at line 6 a value stands where running number 106 belongs (is the count one too many "
       "or too few?)"},
      {" 107  .9  1  .000005 \r\n", " 107  .9  1  .000005 \r\n 107  .9  1  .000005 \r\n",
       "9: error: running number 107 where 108 belongs: a line repeated or inserted?"},
      {"62.4", "62,4",
       "3: error: \"62,4\" has a decimal comma: the file takes it as two values, 62 and 4 (write a "
       "point: values are separated by blanks)"},
      {" 104  20  1  4 ", " 104  20  2  4 ",
       "5: error: foundation layer 1: material identification 2 is not a compressible "
       "foundation material's but dredged fill material 1's; the screen under Compressible "
       "Foundation Layers refuses it"},
      {" 112  5  30  6  1  6  2  4 ", " 112  5  30  6  1  6  1  4 ",
       "13: error: first dredged fill layer: material identification 1 is not a dredged fill "
       "material's but compressible foundation material 1's; the screen under Properties of "
       "First Dredged Fill Layer refuses it"},
      {" 102  .8 ", " 102  0 ",
       "3: error: incompressible foundation: the void ratio 0 is not greater than 0; the screen "
       "under Incompressible Foundation Material Properties refuses it"},
      {" 101  1 ", " 101  0 ",
       "2: error: the execution option 0 is not 1, 2 or 3, the options under Program Execution "
       "Data"},
      {" 112  5  30  6  1  6  2  4 ", " 112  5  30  6  1  9  2  4 ",
       "13: warning: first dredged fill layer: the initial void ratio 9 lies outside the curve "
       "of dredged fill material 1 (3 to 6)"},
      {" 114  1.5  .9  30  1 ", " 114  1.5  .9  30  95 ",
       "15: warning: desiccation: the surface drainage efficiency 95 is above 1: it is a "
       "decimal share (0.9 for 90 %)"},
  };
  for (const Case& c : cases) {
    Write(dir + "/F.KVI", Replaced(cell, c.from, c.to));
    int status = -1;
    const std::string out = Kvi("check F.KVI", &status);
    EXPECT_EQ(out.substr(0, out.find('\n')), std::string("F.KVI:") + c.first) << c.to;
  }
}

TEST_F(KviTest, ExitStatuses) {
  struct Case {
    std::string args;
    int status;
  };
  const Case cases[] = {
      {"check TESTCELA.KVI RESTARTA.KVI", 0},
      {"check -- TESTCELA.KVI", 0},
      {"check BROKEN.KVI", 1},
      {"check GARBAGE.KVI TESTCELA.KVI", 1},
      {"check MISSING.KVI", 2},
      {"check .", 2},
      {"check", 2},
      {"check --fast TESTCELA.KVI", 2},
      {"", 2},
      {"frobnicate", 2},
      {"show TESTCELA.KVI", 0},
      {"show RESTARTA.KVI", 0},
      {"show GARBAGE.KVI", 0},
      {"show MISSING.KVI", 2},
      {"show TESTCELA.KVI RESTARTA.KVI", 2},
      {"json BROKEN.KVI", 0},
      {"json GARBAGE.KVI", 1},
      {"json MISSING.KVI", 2},
      {"from-json MISSING.json OUT.KVI", 2},
      {"convert TESTCELA.MER NEW.KVI", 2},
      {"convert --sub-layers 0 TESTCELA.MER NEW.KVI", 2},
      {"convert --sub-layers=x TESTCELA.MER NEW.KVI", 2},
      {"convert --json TESTCELA.MER NEW.KVI", 2},
      {"convert --sub-layers 4 TESTCELA.KVI NEW.KVI", 1},
      {"convert --sub-layers 4 MISSING.MER NEW.KVI", 2},
  };
  for (const Case& c : cases) {
    int status = -1;
    std::string err;
    Kvi(c.args + " >/dev/null", &status, &err);
    EXPECT_EQ(status, c.status) << c.args << "\n" << err;
  }
  EXPECT_FALSE(fs::exists(dir + "/NEW.KVI"));

  // Output that cannot be written is a failure too.
  int status = -1;
  std::string err;
  Kvi("json TESTCELA.KVI >/dev/full", &status, &err);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err, "kvi: cannot write standard output\n");
}

TEST_F(KviTest, HelpAndVersionForEveryCommand) {
  for (const std::string command : {"", "check ", "show ", "json ", "from-json ", "convert "}) {
    int status = -1;
    const std::string help = Kvi(command + "--help", &status);
    EXPECT_EQ(status, 0) << command;
    EXPECT_EQ(help.rfind("Usage: kvi " + command, 0), 0u) << help;
    EXPECT_TRUE(IsVersionLine(Kvi(command + "--version", &status))) << command;
    EXPECT_EQ(status, 0) << command;
  }
  int status = -1;
  std::string err;
  EXPECT_EQ(Kvi("check --fast X", &status, &err), "");
  EXPECT_EQ(err, "kvi check: unknown option '--fast'\nTry 'kvi check --help'.\n");
}

TEST_F(KviTest, ABatchOfThousandsOfFilesFromAGlob) {
  const std::string batch = dir + "/batch";
  fs::create_directory(batch);
  int status = -1;
  RunCommand(kRandom + " " + batch + " 2500", &status);
  ASSERT_EQ(status, 0);
  fs::copy_file(dir + "/BROKEN.KVI", batch + "/BROKEN.KVI");

  const std::string quiet = Kvi("check --quiet batch/*.KVI", &status);
  EXPECT_EQ(quiet,
            "batch/BROKEN.KVI:5: error: foundation layer 1: the number of sub-layers 0 is not "
            "greater than 0\n"
            "batch/BROKEN.KVI:11: error: dredged fill material 1 (identification 2): point 2 has "
            "a negative permeability\n");
  EXPECT_EQ(status, 1);

  fs::remove(batch + "/BROKEN.KVI");
  const std::string all = Kvi("check batch/*.KVI", &status);
  EXPECT_EQ(status, 0);
  // Each line is "batch/R00001.KVI: ok", with "(N warnings)" after it, or a warning.
  int oks = 0, others = 0;
  std::istringstream lines(all);
  for (std::string line; std::getline(lines, line);) {
    size_t end = 0;
    const bool named = Digits(line, "batch/R", 5, &end) && line.compare(end, 4, ".KVI") == 0;
    const std::string rest = named ? line.substr(end + 4) : "";
    if (rest == ": ok" || rest.rfind(": ok (", 0) == 0) {
      ++oks;
    } else if (!named || rest.find(": warning: ") == std::string::npos) {
      ADD_FAILURE() << line;
      if (++others > 5) break;
    }
  }
  EXPECT_EQ(oks, 2500);
}

TEST_F(KviTest, JsonRoundTripIsByteForByteOnTheExamplesAndRandomProblems) {
  const std::string random = dir + "/random";
  fs::create_directory(random);
  int status = -1;
  RunCommand(kRandom + " " + random + " 120", &status);
  ASSERT_EQ(status, 0);
  // Every file through both programs; the loop names the files that fail or differ.
  const std::string script =
      "cd " + dir + " && for f in TESTCELA.KVI RESTARTA.KVI random/*.KVI; do " + kKvi +
      " json \"$f\" | " + kKvi + " from-json - OUT.KVI >/dev/null || echo \"failed: $f\"; " +
      "cmp -s \"$f\" OUT.KVI || echo \"differs: $f\"; rm -f OUT.KVI; done; echo done";
  EXPECT_EQ(RunCommand(script, &status), "done\n");

  // The JSON can also come from a file, and an older file is replaced.
  Kvi("json RESTARTA.KVI > RESTART.json", &status);
  Write(dir + "/OUT.KVI", "an older file\n");
  EXPECT_EQ(Kvi("from-json RESTART.json OUT.KVI", &status), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(dir + "/OUT.KVI"), ReadFile(dir + "/RESTARTA.KVI"));
}

TEST_F(KviTest, FromJsonWritesNothingWhenTheCheckFailsOrTheJsonIsWrong) {
  int status = -1;
  Write(dir + "/OLD.KVI", "an older file\n");
  const std::string incomplete =
      Kvi("json TESTCELA.KVI | sed 's/\"sub_layers\": 4/\"sub_layers\": 0/' | " + kKvi +
              " from-json - OLD.KVI",
          &status);
  EXPECT_EQ(incomplete,
            "<stdin>: error: foundation layer 1: the number of sub-layers 0 is not greater than "
            "0\n"
            "<stdin>: error: first dredged fill layer: the number of sub-layers 0 is not greater "
            "than 0\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadFile(dir + "/OLD.KVI"), "an older file\n");

  Write(dir + "/BAD.json", "{\"kind\": \"input data\", \"title\": 7}");
  EXPECT_EQ(Kvi("from-json BAD.json NEW.KVI", &status), "BAD.json: error: title: not a string\n");
  EXPECT_EQ(status, 1);
  const std::string malformed = Kvi("from-json - NEW.KVI < TESTCELA.KVI", &status);
  EXPECT_EQ(malformed.rfind("<stdin>: error: malformed JSON: parse error at line 1", 0), 0u)
      << malformed;
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(fs::exists(dir + "/NEW.KVI"));
}

// What the data file cannot carry as the JSON gives it is changed as VARDELO would change it, and
// said on standard error.
TEST_F(KviTest, FromJsonSaysWhatItChanged) {
  int status = -1;
  const std::string json = Kvi("json TESTCELA.KVI", &status);
  struct Case {
    const char* from;
    const char* to;
    const char* note;  // after "kvi from-json: IN.json: "; empty: none
  };
  const Case cases[] = {
      {"\"title\"", "\"title\"", ""},
      {"\"continuation_option\": 1", "\"continuation_option\": 12",
       "continuation_option: 12 is not 1 or 2: written as 1 (do not save output in a "
       "continuation file)"},
      {"\"ca_cc\": 0.04", "\"ca_cc\": 0.05",
       "materials[0].ca_cc: 0.05 written as 0.04, as secondary_compression is 0"},
      {"\"num_foundation_materials\": 1", "\"num_foundation_materials\": 0",
       "materials[0]: taken as dredged fill material 1 (num_foundation_materials is 0), which no "
       "fill layer names"},
  };
  for (const Case& c : cases) {
    Write(dir + "/IN.json", Replaced(json, c.from, c.to));
    std::string err;
    Kvi("from-json IN.json OUT.KVI", &status, &err);
    EXPECT_EQ(status, 0) << c.to;
    EXPECT_EQ(err, *c.note ? std::string("kvi from-json: IN.json: ") + c.note + "\n" : "") << c.to;
  }
  // The continuation option as it reads back.
  Write(dir + "/IN.json",
        Replaced(json, "\"continuation_option\": 1", "\"continuation_option\": 12"));
  Kvi("from-json IN.json OUT.KVI", &status);
  EXPECT_EQ(ReadFile(dir + "/OUT.KVI").substr(0, 26), " 100 'TEST CELL A'  1  1\r\n");
}

// Hostile JSON: nesting deep enough to overflow a recursive reader is refused with the path where
// it goes too deep, whether the deep value ends the document or more keys follow it.
TEST_F(KviTest, FromJsonRefusesDeepNestingWithItsPath) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string tooDeep = ": nested more than 64 levels deep\n";
  struct Case {
    const char* what;
    std::string json;
    std::string path;
  };
  const Case cases[] = {
      {"at the top", deep, "[0]"},
      {"the kind, then another key", "{\"kind\":" + deep + ",\"x\":1}", "kind"},
      {"the title", "{\"kind\":\"input data\",\"title\":" + deep + ",\"x\":1}", "title"},
  };
  std::string indices;
  for (int i = 0; i < 63; ++i) indices += "[0]";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(dir + "/DEEP.json", c.json);
    for (const std::string& source : {std::string("DEEP.json"), std::string("- < DEEP.json")}) {
      int status = -1;
      const std::string out = Kvi("from-json " + source + " NEW.KVI", &status);
      const std::string name = source == "DEEP.json" ? "DEEP.json" : "<stdin>";
      // The 65th level opens inside the 63 arrays below the top one or the key.
      EXPECT_EQ(out, name + ": error: malformed JSON: " + c.path + indices + tooDeep);
      EXPECT_EQ(status, 1);
      EXPECT_FALSE(fs::exists(dir + "/NEW.KVI"));
    }
  }
}

// One size limit whatever the source: a file by name and the same bytes on standard input are
// taken up to 16 MB and refused beyond it, before any parsing.
TEST_F(KviTest, FromJsonTakesTheSameSizeFromAFileAndFromStandardInput) {
  const size_t limit = 16 * 1024 * 1024;
  for (const size_t size : {limit, limit + 1}) {
    SCOPED_TRACE(size);
    Write(dir + "/BIG.json", "{" + std::string(size - 2, ' ') + "}");
    for (const std::string& source : {std::string("BIG.json"), std::string("- < BIG.json")}) {
      SCOPED_TRACE(source);
      const std::string name = source == "BIG.json" ? "BIG.json" : "<stdin>";
      int status = -1;
      std::string err;
      const std::string out = Kvi("from-json " + source + " NEW.KVI", &status, &err);
      if (size == limit) {
        EXPECT_EQ(out, name + ": error: kind: missing\n");
        EXPECT_EQ(status, 1);
      } else {
        EXPECT_EQ(err, name + ": error: cannot read file: it is too large for a data file\n");
        EXPECT_EQ(status, 2);
      }
    }
  }
  // A long stream stops at the limit instead of filling the memory.
  int status = -1;
  const std::string err = RunCommand(
      "cd " + dir + " && head -c 64000000 /dev/zero | " + kKvi + " from-json - NEW.KVI 2>&1",
      &status);
  EXPECT_EQ(err, "<stdin>: error: cannot read file: it is too large for a data file\n");
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(fs::exists(dir + "/NEW.KVI"));
}

// A target without any write bit is refused, to root too, as an editor would; --force writes
// it (root only) and it keeps its mode.
TEST_F(KviTest, AReadOnlyTargetIsWrittenOnlyWithForce) {
  const std::string target = dir + "/OUT.KVI";
  const std::string commands[] = {"json TESTCELA.KVI | " + kKvi + " from-json{} OUT.KVI",
                                  "convert --sub-layers 4{} TESTCELA.MER OUT.KVI"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    fs::remove(target);
    Write(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    const size_t slot = command.find("{}");
    int status = -1;
    std::string err;
    Kvi(std::string(command).replace(slot, 2, ""), &status, &err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "OUT.KVI: error: cannot write file: Permission denied\n");
    EXPECT_EQ(ReadFile(target), "old");
    if (::geteuid() != 0) continue;  // only root may write it at all
    Kvi(std::string(command).replace(slot, 2, " --force"), &status, &err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(ReadFile(target), ReadFile(dir + "/TESTCELA.KVI"));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::group_read);
  }
}

TEST_F(KviTest, ConvertNeedsTheNumbersOfSubLayers) {
  int status = -1;
  std::string err;
  EXPECT_EQ(Kvi("convert TESTCELA.MER NEW.KVI", &status, &err), "");
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("MERVALO files carry no numbers of sub-layers"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir + "/NEW.KVI"));

  // The example's MERVALO file is TEST CELL A, whose layers have 4 sub-layers each.
  Kvi("convert --sub-layers 4 TESTCELA.MER NEW.KVI", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(dir + "/NEW.KVI"), ReadFile(dir + "/TESTCELA.KVI"));

  // As JSON for a script to complete: the sub-layers are 0 until it fills them in.
  Kvi("convert --json TESTCELA.MER | sed 's/\"sub_layers\": 0/\"sub_layers\": 4/' | " + kKvi +
          " from-json - SCRIPTED.KVI",
      &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(dir + "/SCRIPTED.KVI"), ReadFile(dir + "/TESTCELA.KVI"));
}

TEST_F(KviTest, ShowSummarisesTheProblem) {
  int status = -1;
  const std::string shown = Kvi("show TESTCELA.KVI", &status);
  EXPECT_EQ(status, 0);
  for (const char* line : {
           "    1  Title: TEST CELL A\n",
           "    3    F. unit weight of water: 62.4\n",
           "    9    material 2 (dredged fill): identification 2, specific gravity 2.65, Ca/Cc "
           "0.04, "
           "Cr/Cc 0.15, 2 points\n",
           "   10               1           6              0.01         0.001\n",
           "   14             1         365           0           -           -           -       "
           "         30           6             1\n",
           "   27            12             0.05         0.3\n",
       }) {
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  }
  const std::string restart = Kvi("show RESTARTA.KVI", &status);
  EXPECT_NE(restart.find("    1  Kind: restart data\n    1  Title: TEST CELL A\n"),
            std::string::npos)
      << restart;
  EXPECT_NE(restart.find("    2  New dredged fill materials: 1\n"), std::string::npos) << restart;
}

TEST_F(KviTest, ControlCharactersFromFilesAndArgumentsArePrintedVisibly) {
  // A title and a token that would retitle the window and clear the screen.
  Write(dir + "/ESC.KVI",
        Replaced(ReadFile(dir + "/TESTCELA.KVI"), "'TEST CELL A'", "'\x1B]0;PWNED\x07\x1B[2J'"));
  Write(dir + "/ESCTOKEN.KVI", " 100 'T'  1  1\r\n 101  \x1B]0;PWNED\x07\x1B[2J \r\n");
  const std::string escName = "\"$(printf '\\033[2J')\"";  // a name made by the shell
  struct Case {
    std::string args;
    std::string expected;  // found in standard output, or in standard error when `onErr`
    bool onErr;
  };
  const Case cases[] = {
      {"show ESC.KVI", "Title: \\x1B]0;PWNED\\x07\\x1B[2J\n", false},
      {"check ESCTOKEN.KVI",
       "ESCTOKEN.KVI:2: error: \"\\x1B]0;PWNED\\x07\\x1B[2J\" is not a number\n", false},
      {"json ESCTOKEN.KVI", "\"\\x1B]0;PWNED\\x07\\x1B[2J\" is not a number\n", true},
      {"check " + escName + "A.KVI", "\\x1B[2JA.KVI: error: cannot open file", true},
      {"show " + escName + "A.KVI", "\\x1B[2JA.KVI: error: cannot open file", true},
      {"convert --sub-layers 4 " + escName + "A.MER NEW.KVI", "\\x1B[2JA.MER: error: cannot open",
       true},
      {"check --x" + escName, "unknown option '--x\\x1B[2J'", true},
  };
  for (const Case& c : cases) {
    int status = -1;
    std::string err;
    const std::string out = Kvi(c.args, &status, &err);
    EXPECT_NE((c.onErr ? err : out).find(c.expected), std::string::npos)
        << c.args << "\nout: " << out << "\nerr: " << err;
    EXPECT_EQ((out + err).find('\x1B'), std::string::npos) << c.args;
    EXPECT_EQ((out + err).find('\x07'), std::string::npos) << c.args;
  }
}

// Pipes as shells make them: standard input as "-" and as /dev/stdin, a named pipe, and a pipeline
// from JSON back to the data file on standard output.
TEST_F(KviTest, PipesAndStandardStreams) {
  int status = -1;
  EXPECT_EQ(Kvi("check /dev/stdin < GARBAGE.KVI", &status),
            "/dev/stdin:2: error: \"x\" is not a number\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(
      Kvi("check -q - < TESTCELA.KVI && cat RESTARTA.KVI | " + kKvi + " check /dev/stdin", &status),
      "/dev/stdin: ok\n");
  EXPECT_EQ(status, 0);
  RunCommand("mkfifo " + dir + "/PIPE");
  const std::string out = RunCommand(
      "cd " + dir + " && { " + kKvi + " check PIPE & cat TESTCELA.KVI > PIPE; wait $!; }", &status);
  EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), "PIPE: ok\n");
  EXPECT_EQ(status, 0);
  Kvi("json TESTCELA.KVI | " + kKvi + " from-json - - | cmp - TESTCELA.KVI", &status);
  EXPECT_EQ(status, 0) << "JSON and back through pipes is the same file";
  std::string err;
  EXPECT_EQ(Kvi("convert --sub-layers 4 TESTCELA.MER - | " + kKvi + " diff TESTCELA.KVI -", &status,
                &err),
            "");
  EXPECT_EQ(status, 0) << err;
}

// The recipe of the manual page and the README: git shows a changed value of a data file as one
// changed line of kvi show, under the section it belongs to, and a file kvi cannot read whole
// does not stop git diff.
TEST_F(KviTest, GitDiffThroughKviShow) {
  const std::string repo = dir + "/repo";
  fs::create_directories(repo);
  fs::copy_file(dir + "/TESTCELA.KVI", repo + "/CELL.KVI");
  fs::copy_file(dir + "/TESTCELA.KVI", repo + "/OTHER.KVI");
  Write(repo + "/.gitattributes", "*.KVI diff=kvi\n");
  int status = -1;
  const std::string git = "cd " + repo + " && git -c user.name=t -c user.email=t@example.org ";
  RunCommand(
      git + "init -q . && git config diff.kvi.textconv '" + kKvi +
          " show' && git config diff.kvi.xfuncname '^[ 0-9]{5}  ((  material [0-9]+|[A-Z]).*)$'"
          " && git add -A && git commit -qm one",
      &status);
  ASSERT_EQ(status, 0);
  Write(repo + "/CELL.KVI",
        Replaced(ReadFile(repo + "/CELL.KVI"), " 110  3  1  .00001 ", " 110  3  1  .000075 "));
  Write(repo + "/OTHER.KVI", " 100 'CUT SHORT'  1  1\r\n 101  x \r\n");
  const std::string diff = RunCommand(git + "diff --no-color -U0", &status);
  EXPECT_EQ(status, 0);
  const std::string cell = diff.substr(0, diff.find("diff --git a/OTHER.KVI"));
  size_t removed = 0, added = 0;
  std::istringstream lines(cell);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
    removed += line.rfind("-", 0) == 0;
    added += line.rfind("+", 0) == 0;
  }
  EXPECT_EQ(removed, 1u) << diff;
  EXPECT_EQ(added, 1u) << diff;
  EXPECT_NE(cell.find("@@   material 2 (dredged fill): identification 2"), std::string::npos)
      << "the hunk names the material:\n"
      << diff;
  EXPECT_NE(cell.find("\n+   11               2           3                 1      0.000075\n"),
            std::string::npos)
      << diff;
  EXPECT_NE(diff.find("\n+OTHER.KVI:2: error: \"x\" is not a number\n"), std::string::npos) << diff;
  EXPECT_NE(diff.find("\n+    2   101  x \n"), std::string::npos) << diff;
}

}  // namespace
}  // namespace e2e
