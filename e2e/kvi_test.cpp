// The data-file tool kvi as a user runs it from a shell: exit statuses, the compiler form of its
// findings, batches of files from a glob, and the JSON round trip through the real programs.

#include <gtest/gtest.h>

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
            "TESTCELA.KVI:6: warning: material 1 (identification 1): the curve has only 2 points\n"
            "TESTCELA.KVI:9: warning: material 2 (identification 2): the curve has only 2 points\n"
            "TESTCELA.KVI: ok (2 warnings)\n"
            "BROKEN.KVI:5: error: foundation layer 1: the number of sub-layers 0 is not greater "
            "than 0\n"
            "BROKEN.KVI:6: warning: material 1 (identification 1): the curve has only 2 points\n"
            "BROKEN.KVI:9: warning: material 2 (identification 2): the curve has only 2 points\n"
            "BROKEN.KVI:11: error: material 2 (identification 2): point 2 has a negative "
            "permeability\n"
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
            "BROKEN.KVI:11: error: material 2 (identification 2): point 2 has a negative "
            "permeability\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(
      Kvi("check --strict -q TESTCELA.KVI", &status),
      "TESTCELA.KVI:6: warning: material 1 (identification 1): the curve has only 2 points\n"
      "TESTCELA.KVI:9: warning: material 2 (identification 2): the curve has only 2 points\n");
  EXPECT_EQ(status, 1) << "warnings fail with --strict";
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
            "batch/BROKEN.KVI:11: error: material 2 (identification 2): point 2 has a negative "
            "permeability\n");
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
            "than 0\n"
            "<stdin>: warning: material 1 (identification 1): the curve has only 2 points\n"
            "<stdin>: warning: material 2 (identification 2): the curve has only 2 points\n");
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
  EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), "PIPE: ok (2 warnings)\n");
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
