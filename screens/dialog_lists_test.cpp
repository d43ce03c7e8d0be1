// The dialog's lists go by the system layer's rules: hidden names, "*." and
// pattern lists as the matcher states them, and the subdirectories without
// the ".." that the directory tree shows anyway.

#include "screens/dialog_lists.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace screens {
namespace {

namespace fs = std::filesystem;

TEST(DialogListsTest, FilesAndDirectoriesFollowTheSystemRules) {
  std::string dir = (fs::temp_directory_path() / "kv-dialog-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  for (const char* f : {"a.kvi", "B.DAT", "README", ".hidden.kvi", "c.txt"})
    std::ofstream(dir + "/" + f) << "x";
  fs::create_directory(dir + "/sub");
  fs::create_directory(dir + "/.git");
  struct Case {
    const char* pattern;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"*.KVI", {"a.kvi"}},    {"*.kvi;*.dat", {"a.kvi", "B.DAT"}},
      {"*.", {"README"}},      {"*.*", {"a.kvi", "B.DAT", "c.txt", "README"}},
      {".*", {".hidden.kvi"}},
  };
  forms::EntryReader files = DialogFiles();
  for (const Case& c : cases) {
    auto listed = files(dir, c.pattern);
    ASSERT_TRUE(listed.has_value()) << c.pattern;
    EXPECT_EQ(*listed, c.files) << c.pattern;
  }
  auto subdirs = DialogDirectories()(dir, "");
  ASSERT_TRUE(subdirs.has_value());
  EXPECT_EQ(*subdirs, (std::vector<std::string>{"..", "sub"}));
  EXPECT_FALSE(files(dir + "/missing", "*.*").has_value());
  EXPECT_FALSE(DialogDirectories()(dir + "/missing", "").has_value());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace screens
