/*
 * Exercises the path helpers, drive selection, listings and file operations of the file system
 * layer. The purely textual functions run from tables of made-up paths, while the others work on a
 * real folder that the fixture builds before each of its tests and removes afterwards. A second
 * fixture adds control over HOME, on which the "~" drive depends. HOME and the current directory
 * belong to the whole process, so tests that change them first note the old value and put it back
 * at the end.
 */
#include "system/file_system.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace sys {
namespace {

using Names = std::vector<std::string>;

TEST(FileSystemTest, PathsAreJoinedWithOneSeparator) {
  struct Case {
    const char* directory;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"/", "NAME.KVI", "/NAME.KVI"},  // the root already ends in one
      {"/work", "NAME.KVI", "/work/NAME.KVI"},
      {"/work/", "NAME.KVI", "/work/NAME.KVI"},
      {"/a/b", "x y.kvi", "/a/b/x y.kvi"},  // the name as typed
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.directory, c.name), c.path) << c.directory;
}

// A trailing "/" must not count as a name of its own: ".." from "/home/ana/" drops "ana" and gives
// "/home", not "/home/ana".
TEST(FileSystemTest, DirectoryListEntriesLeadUpAndDown) {
  struct Case {
    const char* directory;
    const char* entry;
    const char* result;
  };
  const Case cases[] = {
      {"/home/ana/work", "..", "/home/ana"},
      {"/home", "..", "/"},
      {"/", "..", "/"},
      {"/home/ana/", "..", "/home"},
      {"/home", "ana", "/home/ana"},
      {"/", "tmp", "/tmp"},
      {"/tmp/", "x", "/tmp/x"},
      {"/tmp", ".", "/tmp"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EnterDirectory(c.directory, c.entry), c.result) << c.directory << " + " << c.entry;
}

// "/home/anabel" begins with the characters of "/home/ana", but the next one is "b" and not "/",
// so it falls back to "/". "relative" lies under none of the roots and gets the first drive of the
// list.
TEST(FileSystemTest, DrivesAreTheLongestMatchingRoot) {
  const std::vector<Drive> drives = {{"/", "/"}, {"~", "/home/ana"}, {"USB", "/media/ana/USB"}};
  struct Case {
    const char* path;
    const char* drive;
  };
  const Case cases[] = {
      {"/", "/"},
      {"/etc", "/"},
      {"/home/ana", "~"},
      {"/home/ana/work/x", "~"},
      {"/home/anabel", "/"},  // whole names only
      {"/media/ana/USB/data", "USB"},
      {"relative", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(DriveOf(c.path, drives).label, c.drive) << c.path;

  // Changing drive starts at the current directory only when it is on that drive.
  EXPECT_EQ(DriveStartDirectory(drives[1], "/home/ana/work", drives), "/home/ana/work");
  // "/home/ana/work" also lies under "/", but its longest match is "~", so it does not count as
  // being on the root drive, which starts at its own path.
  EXPECT_EQ(DriveStartDirectory(drives[0], "/home/ana/work", drives), "/");
  EXPECT_EQ(DriveStartDirectory(drives[0], "/etc/x", drives), "/etc/x");
  EXPECT_EQ(DriveStartDirectory(drives[2], "/etc/x", drives), "/media/ana/USB");
}

// A temporary directory with the kinds of entries a user's folder holds.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kv-sys-fs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char* real = realpath(pattern, nullptr);  // as the system reports the current directory
    ASSERT_NE(real, nullptr);
    dir_ = real;
    // realpath allocates the result when given a null buffer, so it is freed once dir_ holds a
    // copy.
    free(real);
    for (const char* name : {"a.kvi", "B.KVI", "Zeta.kvi", "c.dat", "README", ".hidden.kvi"})
      Touch(name);
    for (const char* name : {"sub", "Alpha", ".git"}) mkdir(Path(name).c_str(), 0755);
    // A relative link target is resolved from the folder that holds the link, so these work
    // whatever the current directory is.
    ASSERT_EQ(symlink("a.kvi", Path("link.kvi").c_str()), 0);
    ASSERT_EQ(symlink("sub", Path("linkdir").c_str()), 0);
    // The name matches "*.kvi" but leads to nothing, so listings and FileExists have to look at
    // the target and not at the name alone.
    ASSERT_EQ(symlink("nowhere", Path("broken.kvi").c_str()), 0);
    ASSERT_EQ(mkfifo(Path("pipe.kvi").c_str(), 0600), 0);  // not a file one could open as data
  }
  // rm removes symbolic links themselves and does not follow them, so a link back to this very
  // folder does no harm here.
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // The temporary stream is closed at the end of the statement, so the file is complete when Touch
  // returns.
  void Touch(const std::string& name) const { std::ofstream(Path(name)) << "x\n"; }

  std::string dir_;
};

// The expected order ignores case: by byte value "B.KVI" and "Zeta.kvi" would come before "a.kvi".
// "*.*" also takes "README", which has no dot, and "?.KVI" takes only names with a single
// character before the dot. The broken link and the pipe must not turn up although their names
// match.
TEST_F(FolderTest, FilesMatchingThePattern) {
  struct Case {
    const char* patterns;
    Names expected;
  };
  const Case cases[] = {
      {"*.KVI", {"a.kvi", "B.KVI", "link.kvi", "Zeta.kvi"}},
      {"*.kvi", {"a.kvi", "B.KVI", "link.kvi", "Zeta.kvi"}},
      {"*.*", {"a.kvi", "B.KVI", "c.dat", "link.kvi", "README", "Zeta.kvi"}},
      {"*.DAT;?.KVI", {"a.kvi", "B.KVI", "c.dat"}},
      {".*", {".hidden.kvi"}},
      {"*.xyz", {}},
  };
  for (const auto& c : cases) {
    auto files = ListFiles(dir_, c.patterns);
    ASSERT_TRUE(files.ok()) << files.status.message();
    EXPECT_EQ(files.value, c.expected) << c.patterns;
  }
}

TEST_F(FolderTest, SubdirectoriesAfterDotDot) {
  auto dirs = ListDirectories(dir_);
  ASSERT_TRUE(dirs.ok()) << dirs.status.message();
  EXPECT_EQ(dirs.value, (Names{"..", "Alpha", "linkdir", "sub"}));

  // "sub" holds nothing, so ".." stands alone; the added "/" checks that a trailing separator is
  // not mistaken for the root.
  auto empty = ListDirectories(Path("sub") + "/");
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.value, Names{".."});

  auto root = ListDirectories("/");
  ASSERT_TRUE(root.ok()) << root.status.message();
  ASSERT_FALSE(root.value.empty());
  EXPECT_NE(root.value.front(), "..");  // nothing above the root
}

TEST_F(FolderTest, ListingFailuresCarryTheReason) {
  struct Case {
    std::string directory;
    int code;
    const char* reason;
  };
  const Case cases[] = {
      {Path("missing"), ENOENT, "No such file or directory"},
      {Path("c.dat"), ENOTDIR, "Not a directory"},
  };
  for (const auto& c : cases) {
    auto files = ListFiles(c.directory, "*.*");
    auto dirs = ListDirectories(c.directory);
    // Both listings must fail with the same errno value and the same text, so one loop checks the
    // two through pointers.
    for (const Status* s : {&files.status, &dirs.status}) {
      EXPECT_FALSE(s->ok()) << c.directory;
      EXPECT_EQ(s->error(), c.code) << c.directory;
      EXPECT_EQ(s->message(), "cannot read " + c.directory + ": " + c.reason);
    }
  }
  EXPECT_FALSE(CheckDriveReadable({"X", Path("missing")}).ok());
  EXPECT_TRUE(CheckDriveReadable({"/", "/"}).ok());
}

TEST_F(FolderTest, ChangeDirectoryAndBack) {
  // Kept so that the last line can go back; otherwise later tests would run in a folder that
  // TearDown has deleted.
  auto start = CurrentDirectory();
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(ChangeDirectory(Path("sub")).ok());
  auto now = CurrentDirectory();
  char* real = realpath(Path("sub").c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(now.value, real);
  free(real);

  Status refused = ChangeDirectory(Path("c.dat"));
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.message(), "cannot change to " + Path("c.dat") + ": Not a directory");
  EXPECT_EQ(CurrentDirectory().value, now.value);  // a refusal moves nothing
  ASSERT_TRUE(ChangeDirectory(start.value).ok());
}

// Links are judged by their target: "link.kvi" counts as a file and "linkdir" as a directory,
// while "broken.kvi" does not exist as a file.
TEST_F(FolderTest, ExistsAndDelete) {
  EXPECT_TRUE(FileExists(Path("a.kvi")));
  EXPECT_TRUE(FileExists(Path("link.kvi")));
  EXPECT_FALSE(FileExists(Path("broken.kvi")));
  EXPECT_FALSE(FileExists(Path("sub")));
  EXPECT_TRUE(DirectoryExists(Path("linkdir")));
  EXPECT_FALSE(DirectoryExists(Path("a.kvi")));

  EXPECT_TRUE(DeleteFile(Path("c.dat")).ok());
  EXPECT_FALSE(FileExists(Path("c.dat")));
  Status again = DeleteFile(Path("c.dat"));
  EXPECT_EQ(again.error(), ENOENT);
  EXPECT_EQ(again.message(), "cannot delete " + Path("c.dat") + ": No such file or directory");
  EXPECT_FALSE(DeleteFile(Path("sub")).ok());  // directories are not files
  EXPECT_TRUE(DirectoryExists(Path("sub")));
}

// Lets a test replace HOME as often as it likes; the value from before the first change is
// restored in TearDown.
class DrivesTest : public FolderTest {
 protected:
  void SetHome(const char* value) {
    // Saved on the first call only, since a second call would otherwise record the test's own
    // value as the one to restore.
    if (!savedOnce_) {
      const char* old = std::getenv("HOME");
      // nullopt stands for a HOME that was not set, which TearDown must unset again rather than
      // set to an empty string. The text is copied because setenv may invalidate the pointer from
      // getenv.
      saved_ = old ? std::optional<std::string>(old) : std::nullopt;
      savedOnce_ = true;
    }
    if (value)
      setenv("HOME", value, 1);
    else
      unsetenv("HOME");
  }
  void TearDown() override {
    if (savedOnce_) {
      if (saved_)
        setenv("HOME", saved_->c_str(), 1);
      else
        unsetenv("HOME");
    }
    // This override replaces the base version, so the folder is removed only because it is called
    // here.
    FolderTest::TearDown();
  }
  bool savedOnce_ = false;
  std::optional<std::string> saved_;
};

TEST_F(DrivesTest, RootThenHome) {
  SetHome(dir_.c_str());
  std::vector<Drive> drives = ListDrives();
  // A lower bound, because mounted media may add further drives after these two.
  ASSERT_GE(drives.size(), 2u);
  EXPECT_EQ(drives[0], (Drive{"/", "/"}));
  EXPECT_EQ(drives[1], (Drive{"~", dir_}));

  SetHome((dir_ + "/").c_str());  // a trailing separator changes nothing
  EXPECT_EQ(ListDrives()[1], (Drive{"~", dir_}));

  // A HOME of "/" would only repeat the root drive, and a relative one names no absolute
  // directory, so "~" must not be offered.
  for (const char* home : {"/", "relative/home", ""}) {
    SetHome(home);
    drives = ListDrives();
    EXPECT_EQ(drives[0], (Drive{"/", "/"}));
    for (const auto& d : drives) EXPECT_NE(d.label, "~") << "HOME=" << home;
  }
  SetHome(Path("missing").c_str());
  for (const auto& d : ListDrives()) EXPECT_NE(d.label, "~");
}

// The home drive is recognised from the current directory even when HOME is
// spelt through a symbolic link and the system reports the real path.
TEST_F(DrivesTest, CurrentDriveFollowsTheCurrentDirectory) {
  // The link sits in the folder and points back to it. HOME is then "dir_/home-link" while the
  // current directory becomes "dir_/sub"; only when HOME is resolved to dir_ is it a leading part
  // of that path, and without this the answer would be "/".
  ASSERT_EQ(symlink(dir_.c_str(), Path("home-link").c_str()), 0);
  SetHome(Path("home-link").c_str());
  auto start = CurrentDirectory();
  ASSERT_TRUE(start.ok());

  ASSERT_TRUE(ChangeDirectory(Path("sub")).ok());
  auto drive = CurrentDrive();
  ASSERT_TRUE(drive.ok());
  EXPECT_EQ(drive.value.label, "~");
  ASSERT_TRUE(ChangeDirectory("/").ok());
  EXPECT_EQ(CurrentDrive().value, (Drive{"/", "/"}));
  ASSERT_TRUE(ChangeDirectory(start.value).ok());
}

}  // namespace
}  // namespace sys
