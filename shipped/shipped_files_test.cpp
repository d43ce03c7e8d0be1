/*
 * Tests the lookup on real folders and links under a new temporary root. The current folder and
 * the share folder belong to the whole process, so the fixture sets both before each test and puts
 * them back afterwards. That lets the tests use bare file names and run in any order.
 */
#include "shipped/shipped_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace shipped {
namespace {

namespace fs = std::filesystem;

// A fresh folder that is the current folder for the test; the share folder
// is cleared before and after.
class ShippedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/kv-shipped-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    // Remembered before the move into the new root, because TearDown has to return there.
    previous = fs::current_path();
    fs::current_path(root);
    SetShareFolder("");
  }
  void TearDown() override {
    SetShareFolder("");
    // Leave the root before deleting it, or the process would be left in a folder that no longer
    // exists.
    fs::current_path(previous);
    fs::remove_all(root);
  }
  void Touch(const fs::path& path) {
    // A bare name such as "Maproper.dat" has no parent part, and there is then no folder to make.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path) << "x\n";
  }
  fs::path root, previous;
};

TEST_F(ShippedFilesTest, TheShareFolderBesideAProgram) {
  const fs::path share = fs::path("share") / kShareName;
  struct Case {
    const char* what;
    std::vector<fs::path> folders;  // made under the root
    fs::path program;
    fs::path expected;  // under the root; empty: none
  };
  // In the third case both places exist and p/share must win over p/bin/share; in the last the
  // share folder lies under q/lib, where the lookup does not go.
  const Case cases[] = {
      {"installed", {"usr/bin", "usr" / share}, "usr/bin/vardelo", "usr" / share},
      {"build tree", {"build" / share}, "build/vardelo", "build" / share},
      {"both: the installed place wins",
       {"p/bin" / share, "p" / share},
       "p/bin/sketran",
       "p" / share},
      {"neither", {"q/bin", "q/lib" / share}, "q/bin/vardelo", ""},
  };
  for (const Case& c : cases) {
    for (const fs::path& f : c.folders) fs::create_directories(root / f);
    const std::string expected = c.expected.empty() ? "" : (root / c.expected).string();
    EXPECT_EQ(ShareFolderBeside((root / c.program).string()), expected) << c.what;
  }
  EXPECT_EQ(ShareFolderBeside(""), "");
}

TEST_F(ShippedFilesTest, AShareFolderThatIsAFileDoesNotCount) {
  // A regular file takes the place of the project's folder, so the path exists but is not a
  // directory.
  Touch(root / "bin" / "share" / kShareName);
  EXPECT_EQ(ShareFolderBeside((root / "bin" / "prog").string()), "");
}

TEST_F(ShippedFilesTest, TheRunningProgramIsThisTest) {
  // This ties the test to its program's file name, which must stay shipped_test.
  EXPECT_EQ(fs::path(RunningProgram()).filename(), "shipped_test");
}

TEST_F(ShippedFilesTest, TheCurrentFolderFirstThenTheShareFolder) {
  const fs::path share = root / "share";
  Touch(share / "Maproper.dat");
  Touch(share / "HELV.FON");
  // One name is now in both folders and HELV.FON only in the share folder; EVAPRECI.DAT is in
  // neither.
  Touch("Maproper.dat");

  // Without a share folder only the current folder counts.
  EXPECT_EQ(FindShippedFile("HELV.FON"), "HELV.FON");
  EXPECT_EQ(SearchFolders(), std::vector<std::string>{"."});

  SetShareFolder(share.string());
  EXPECT_EQ(SearchFolders(), (std::vector<std::string>{".", share.string()}));
  EXPECT_EQ(FindShippedFile("Maproper.dat"), "Maproper.dat") << "the user's own file wins";
  EXPECT_EQ(FindShippedFile("HELV.FON"), (share / "HELV.FON").string());
  EXPECT_EQ(FindShippedFile("EVAPRECI.DAT"), "EVAPRECI.DAT") << "nowhere: the name tried";
}

TEST_F(ShippedFilesTest, AnythingOfThatNameInTheCurrentFolderWins) {
  const fs::path share = root / "share";
  Touch(share / "FDESICAT.DAT");
  Touch(share / "EVAPRECI.DAT");
  SetShareFolder(share.string());
  fs::create_directory("FDESICAT.DAT");                  // a folder: the reader reports it
  fs::create_symlink("/nonexistent/x", "EVAPRECI.DAT");  // a dangling link, too
  // The share folder has a copy of both names, so getting the bare name back shows that the
  // current folder's entry won, not that the search came up empty.
  EXPECT_EQ(FindShippedFile("FDESICAT.DAT"), "FDESICAT.DAT");
  EXPECT_EQ(FindShippedFile("EVAPRECI.DAT"), "EVAPRECI.DAT");
}

}  // namespace
}  // namespace shipped
