// The programs as users get them: installed into a temporary prefix, and
// from the Debian package unpacked into a temporary folder (not installed on
// the machine). Both trees run VARDELO's database screens and SKETRAN's
// demonstration run from folders that hold no copies of the shipped files,
// and carry their manual pages.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kBuild = KV_BINARY_DIR;
const char* const kShare = "/share/kavro-tools";

// What every tree holds, relative to its prefix.
const char* const kTreeFiles[] = {
    "/bin/vardelo",
    "/bin/sketran",
    "/bin/kvi",
    "/share/kavro-tools/Maproper.dat",
    "/share/kavro-tools/FDESICAT.DAT",
    "/share/kavro-tools/EVAPRECI.DAT",
    "/share/kavro-tools/HELV.FON",
    "/share/kavro-tools/HELV.FON.LICENSE",
    "/share/kavro-tools/problem.schema.json",
    "/share/kavro-tools/examples/TESTCELA.KVI",
    "/share/kavro-tools/examples/DEMO.skc",
    "/share/kavro-tools/examples/DEMO.skd",
    "/share/kavro-tools/examples/DEMO.kvp",
    "/share/man/man1/vardelo.1.gz",
    "/share/man/man1/sketran.1.gz",
    "/share/doc/kavro-tools/README.md",
    "/share/doc/kavro-tools/docs/guide.md",
    "/share/doc/kavro-tools/docs/sketran-demo.gif",
    "/share/doc/kavro-tools/copyright",
    "/share/doc/kavro-tools/changelog.gz",
    "/share/bash-completion/completions/vardelo",
    "/share/bash-completion/completions/sketran",
    "/share/bash-completion/completions/kvi",
};

// The sections every manual page has, as man prints them.
const char* const kManSections[] = {"NAME",  "SYNOPSIS",    "DESCRIPTION", "OPTIONS",
                                    "FILES", "EXIT STATUS", "EXAMPLES"};

// A manual page as man formats it (80 columns), with what groff warned about.
struct ManPage {
  std::string text, warnings;
  int status = -1;
};
ManPage FormatManPage(const std::string& path) {
  ManPage page;
  // Without a folder of its own there is nothing to remove afterwards: the
  // parent of "/warnings" is the root.
  const std::string dir = MakeTempDir();
  if (dir.empty()) {
    page.warnings = "no temporary folder for the warnings";
    return page;
  }
  const std::string errors = dir + "/warnings";
  page.text =
      RunCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '" + path + "' 2>'" + errors + "'",
                 &page.status);
  page.warnings = ReadFile(errors);
  fs::remove_all(dir);
  return page;
}

// VARDELO from a tree, in a work folder with the example problem and the
// user's own desiccation database, but no material or climate database.
class InstalledTreeTest : public VardeloFixture {
 protected:
  void SetUp() override {
    scratch = MakeTempDir();
    ASSERT_FALSE(scratch.empty());
    MakeTree();
    if (HasFatalFailure()) return;
    for (const char* f : kTreeFiles) EXPECT_TRUE(fs::exists(root + f)) << root + f;
    VardeloFixture::SetUp();
    if (HasFatalFailure()) return;
  }
  void TearDown() override {
    VardeloFixture::TearDown();
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }
  virtual void MakeTree() = 0;
  std::string Program() const override { return root + "/bin/vardelo"; }
  std::vector<std::string> WorkFiles() const override { return {"TESTCELA.KVI"}; }

  // Runs `command`, fails the test with its output unless it succeeds.
  void Run(const std::string& command) {
    int status = -1;
    const std::string out = RunCommand(command + " 2>&1", &status);
    ASSERT_EQ(status, 0) << command << "\n" << out;
  }

  // The three database screens list the shipped files, except where the
  // work folder has the user's own; a copied curve reaches the table.
  void DatabaseScreens() {
    std::ofstream(work + "/fdesicat.dat") << "1\nOwn site of the user\n 1 30\n 1 1.1 0.4 0.9\n";
    ASSERT_NO_FATAL_FAILURE(OpenExisting("TESTCELA.KVI"));
    REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");
    ASSERT_NO_FATAL_FAILURE(ToFirstMaterialCurve());
    Keys({"M-d"});
    REACH("the shipped soils",
          "Please Select Desired Material Properties:", "Typical CH marine clay");
    Keys({"Down", "Enter"});
    REACH("the copied curve", "MATERIAL No.1", "7.20", "5.310E-05");
    Keys({"Escape"});
    REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");
    Down(7);
    Keys({"Enter"});
    REACH("Desication", "DREDGED FILL DESICATION PARAMETERS");
    Keys({"M-d"});
    REACH("the user's own sites", " DESICCATION PARAMETERS ", "Own site of the user");
    EXPECT_EQ(tmux->Capture().find("Model: elastic silt MH"), std::string::npos);
    Keys({"Enter"});
    REACH("the copied values", "DREDGED FILL DESICATION PARAMETERS", "1.1", "0.4", "0.9");
    Keys({"Enter"});
    REACH("Anpreeva", "ANNUAL EVAPORATION AND PRECIPITATION DATA");
    Keys({"M-d"});
    REACH("the shipped climates", " PRECIPITATION AND EVAPORATION ", "Model: Mediterranean");
    Keys({"M-l"});
    REACH("Anpreeva", "ANNUAL EVAPORATION AND PRECIPITATION DATA");
    Keys({"M-m"});
    REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");
    Quit();
  }

  // SKETRAN's demonstration run from a folder without fonts: the shipped
  // font is found, nothing is asked, and the frames are the build's own.
  void DemonstrationRun() {
    const std::string run = scratch + "/run";
    fs::create_directories(run);
    for (const char* f : {"DEMO.skc", "DEMO.skd", "DEMO.kvp"})
      fs::copy_file(root + kShare + "/examples/" + f, run + "/" + f);
    int status = -1;
    const std::string out = RunCommand(
        "cd '" + run + "' && '" + root + "/bin/sketran' --png frames DEMO </dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "") << "nothing asked, nothing reported";

    const std::string reference = scratch + "/reference";
    fs::create_directories(reference);
    for (const char* f : {"DEMO.skc", "DEMO.skd", "DEMO.kvp", "HELV.FON"})
      fs::copy_file(std::string(KV_SOURCE_DIR) + "/examples/" + f, reference + "/" + f);
    RunCommand("cd '" + reference + "' && '" + kBuild + "/sketran' --png frames DEMO </dev/null");
    auto names = [](const std::string& dir) {
      std::vector<std::string> found;
      std::error_code ec;
      for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        found.push_back(it->path().filename().string());
      std::sort(found.begin(), found.end());
      return found;
    };
    const std::vector<std::string> frames = names(reference + "/frames");
    ASSERT_GT(frames.size(), 10u);
    EXPECT_EQ(names(run + "/frames"), frames);
    for (const std::string& f : frames)
      EXPECT_EQ(ReadFile(run + "/frames/" + f), ReadFile(reference + "/frames/" + f)) << f;
  }

  // --version of both programs, and the manual pages as installed.
  void VersionsAndManualPages() {
    for (const char* program : {"vardelo", "sketran"}) {
      int status = -1;
      EXPECT_EQ(RunCommand("'" + root + "/bin/" + program + "' --version", &status),
                std::string(program) + " 1.0.0\n");
      EXPECT_EQ(status, 0);
      const ManPage page = FormatManPage(root + "/share/man/man1/" + program + ".1.gz");
      EXPECT_EQ(page.status, 0) << program;
      EXPECT_EQ(page.warnings, "") << program;
      EXPECT_NE(page.text.find(program), std::string::npos);
    }
  }

  void RunsFromTheTree() {
    DatabaseScreens();
    DemonstrationRun();
    VersionsAndManualPages();
  }

  std::string scratch;  // the trees, the package and the runs, removed afterwards
  std::string root;     // the prefix of the tree under test
};

class InstallPrefixTest : public InstalledTreeTest {
  void MakeTree() override {
    // Moved elsewhere after the install, the tree still finds its files.
    const std::string installed = scratch + "/installed";
    Run("cmake --install '" + kBuild + "' --prefix '" + installed + "'");
    root = scratch + "/elsewhere";
    fs::rename(installed, root);
  }
};

class DebianPackageTest : public InstalledTreeTest {
 protected:
  void MakeTree() override {
    Run("cpack --config '" + kBuild + "/CPackConfig.cmake' -G DEB -B '" + scratch + "/deb'");
    for (const auto& e : fs::directory_iterator(scratch + "/deb"))
      if (e.path().extension() == ".deb") package = e.path().string();
    ASSERT_FALSE(package.empty());
    Run("dpkg-deb -x '" + package + "' '" + scratch + "/unpacked'");
    root = scratch + "/unpacked/usr";
  }
  std::string package;
};

TEST_F(InstallPrefixTest, RunsWhereverThePrefixIs) { RunsFromTheTree(); }

TEST_F(DebianPackageTest, UnpackedPackageRunsAndDeclaresItsLibraries) {
  const std::string contents = RunCommand("dpkg-deb -c '" + package + "'");
  for (const char* f : kTreeFiles)
    EXPECT_NE(contents.find(std::string(" ./usr") + f + "\n"), std::string::npos) << f;
  EXPECT_EQ(contents.find("/usr/local"), std::string::npos);
  EXPECT_EQ(contents.find("_test"), std::string::npos) << "no test programs";

  auto field = [this](const std::string& name) {
    std::string value = RunCommand("dpkg-deb -f '" + package + "' " + name);
    return value.substr(0, value.find_last_not_of('\n') + 1);
  };
  EXPECT_EQ(field("Package"), "kavro-tools");
  EXPECT_EQ(field("Version"), "1.0.0");
  EXPECT_NE(field("Maintainer"), "");
  EXPECT_NE(field("Description").find("KAVRO"), std::string::npos);
  const std::string depends = field("Depends");
  for (const char* library : {"libncursesw6", "libfreetype6", "libpng16-16", "libchafa0", "libc6"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
  EXPECT_NE(field("Description").find("kvi checks data files"), std::string::npos);
  RunsFromTheTree();
}

// What Debian's own checker says of the package: no error, no warning.
TEST_F(DebianPackageTest, LintianFindsNoErrorOrWarning) {
#ifdef KV_SANITIZED
  GTEST_SKIP() << "the sanitizer build carries no release hardening";
#endif
  int status = -1;
  const std::string out = scratch + "/lintian";
  // lintian keeps caches of its own in the temporary folder: this test's, which goes with it.
  RunCommand("TMPDIR='" + scratch + "' lintian --fail-on error,warning '" + package + "' >'" + out +
                 "' 2>&1",
             &status);
  std::string report;
  std::istringstream lines(ReadFile(out));
  for (std::string line; std::getline(lines, line);)
    if (line.find("running with root privileges") == std::string::npos) report += line + "\n";
  EXPECT_EQ(report, "");
  EXPECT_EQ(status, 0) << report;
  // The programs carry the hardening flags: read-only relocations bound at start, PIE.
  for (const char* program : {"vardelo", "sketran", "kvi"}) {
    const std::string dynamic = RunCommand("readelf -lW -d '" + root + "/bin/" + program + "'");
    EXPECT_NE(dynamic.find("GNU_RELRO"), std::string::npos) << program;
    EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << program;
    EXPECT_NE(dynamic.find("PIE"), std::string::npos) << program;
  }
}

// The installed completions, as bash runs them: commands, options, files of the right kinds.
TEST_F(InstallPrefixTest, BashCompletesTheThreePrograms) {
  const std::string files = scratch + "/files";
  fs::create_directories(files + "/frames");
  for (const char* f : {"A.KVI", "B.MER", "C.json", "RUN.skc", "notes.txt"})
    std::ofstream(files + "/" + f) << "x";
  // COMPREPLY for the words typed, the last one being completed.
  auto complete = [&](const std::string& program, const std::string& words) {
    const std::string script = scratch + "/complete.sh";
    std::ofstream(script) << "source /usr/share/bash-completion/bash_completion\n"
                          << "source '" << root << "/share/bash-completion/completions/" << program
                          << "'\ncd '" << files << "'\nCOMP_WORDS=(" << words
                          << ")\nCOMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                          << "COMP_LINE=\"${COMP_WORDS[*]}\"\nCOMP_POINT=${#COMP_LINE}\n"
                          << "_" << program << "\nprintf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
    return RunCommand("bash '" + script + "'");
  };
  EXPECT_EQ(complete("kvi", "kvi ch"), "check\n");
  EXPECT_EQ(complete("kvi", "kvi check ''"), "A.KVI\nframes\n");
  EXPECT_EQ(complete("kvi", "kvi convert ''"), "A.KVI\nB.MER\nframes\n");
  EXPECT_EQ(complete("kvi", "kvi from-json ''"), "A.KVI\nC.json\nframes\n");
  EXPECT_EQ(complete("kvi", "kvi check --format=j"), "json\n");
  EXPECT_EQ(complete("kvi", "kvi convert --s"), "--sub-layers\n");
  EXPECT_EQ(complete("vardelo", "vardelo --h"), "--help\n");
  EXPECT_EQ(complete("sketran", "sketran ''"), "RUN.skc\nframes\n");
  EXPECT_EQ(complete("sketran", "sketran --png ''"), "frames\n");
  EXPECT_EQ(complete("sketran", "sketran --me"), "--measured\n");
}

// The manual pages as written: groff has nothing to say about them, and each
// has the conventional sections.
TEST(ManualPagesTest, FormatWithoutWarningsAndHaveTheirSections) {
  for (const char* program : {"vardelo", "sketran", "kvi"}) {
    const ManPage page = FormatManPage(std::string(KV_SOURCE_DIR) + "/docs/" + program + ".1");
    EXPECT_EQ(page.status, 0) << program;
    EXPECT_EQ(page.warnings, "") << program;
    for (const char* section : kManSections)
      EXPECT_NE(page.text.find(std::string("\n") + section + "\n"), std::string::npos)
          << program << ": " << section;
  }
}

}  // namespace
}  // namespace e2e
