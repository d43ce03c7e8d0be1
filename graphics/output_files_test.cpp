#include "graphics/output_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace graphics {
namespace {

namespace fs = std::filesystem;

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kv_out_" + std::to_string(getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A run of `count` frames of `name`, each file holding its number.
  void Run(const std::string& name, int count, const std::string& extension = ".png") {
    FrameFiles files(dir_.string(), extension);
    ASSERT_TRUE(files.Open().ok());
    for (int n = 1; n <= count; ++n) std::ofstream(files.Path(name, n)) << n;
    ASSERT_TRUE(files.Finish().ok());
  }
  fs::path dir_;
};

// A rerun leaves exactly its own frames of that name: those of a longer
// earlier run and of the older three-digit names go; other names, other
// extensions and other files stay.
TEST_F(OutputFilesTest, ARerunLeavesExactlyItsOwnFrames) {
  fs::create_directories(dir_);
  for (const char* other : {"RUN-001.png", "RUN-12.png", "OTHER-0001.png", "RUN-0001.svg",
                            "RUN-notes.png", "RUN-0001.png.bak"}) {
    std::ofstream(dir_ / other) << "x";
  }
  Run("RUN", 5);
  Run("RUN", 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"OTHER-0001.png", "RUN-0001.png", "RUN-0001.png.bak",
                                               "RUN-0001.svg", "RUN-0002.png", "RUN-0003.png",
                                               "RUN-notes.png"}));
}

// Names sort in frame order for any count: past 9999 every frame is renamed
// to the wider number.
TEST_F(OutputFilesTest, NamesSortInFrameOrderPastFourDigits) {
  Run("R", 10001, ".f");
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 10001u);
  EXPECT_EQ(names.front(), "R-00001.f");
  EXPECT_EQ(names[9998], "R-09999.f");
  EXPECT_EQ(names.back(), "R-10001.f");
  for (std::size_t i = 0; i < names.size(); i += 997) {
    std::ifstream in(dir_ / names[i]);
    int n = 0;
    in >> n;
    EXPECT_EQ(n, static_cast<int>(i) + 1) << names[i];
  }
  // A shorter rerun goes back to four digits and leaves nothing of the long run.
  Run("R", 2, ".f");
  EXPECT_EQ(Names(), (std::vector<std::string>{"R-0001.f", "R-0002.f"}));
}

struct FolderCase {
  const char* name;
  std::string dir;       // under the test folder unless absolute
  std::string failPath;  // empty: the folder is usable
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PrepareFolderTest : public OutputFilesTest,
                          public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PrepareFolderTest, MadeOrRefusedWithPathAndReason) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "file") << "x";
  const FolderCase& c = GetParam();
  const std::string dir = c.dir[0] == '/' ? c.dir : (dir_ / c.dir).string();
  const DeviceStatus status = PrepareFolder(dir);
  if (c.failPath.empty()) {
    EXPECT_TRUE(status.ok()) << status.Message();
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              c.dir == "." ? 1 : 0);  // the write test leaves nothing
    return;
  }
  EXPECT_EQ(status.code, DeviceStatus::Code::kFailed);
  const std::string failPath = c.failPath[0] == '/' ? c.failPath : (dir_ / c.failPath).string();
  EXPECT_EQ(status.path, failPath);
  EXPECT_FALSE(status.reason.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrepareFolderTest,
                         ::testing::Values(FolderCase{"nested folders are made", "a/b/c", ""},
                                           FolderCase{"an existing folder serves", ".", ""},
                                           FolderCase{"a file is no folder", "file", "file"},
                                           FolderCase{"a file above", "file/sub", "file"},
                                           // Not writable, whoever runs the test.
                                           FolderCase{"a folder that cannot be written",
                                                      "/proc/self", "/proc/self"},
                                           FolderCase{"a folder that cannot be made",
                                                      "/proc/kv-none/x", "/proc/kv-none"}));

TEST_F(OutputFilesTest, WholeFilesReplaceAtomicallyOrLeaveNothing) {
  fs::create_directories(dir_);
  const std::string path = (dir_ / "a.svg").string();
  ASSERT_TRUE(WriteFileAtomically(path, "first").ok());
  ASSERT_TRUE(WriteFileAtomically(path, "second").ok());
  std::ifstream in(path);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "second");
  fs::create_directory(dir_ / "b.svg");
  const DeviceStatus status = WriteFileAtomically((dir_ / "b.svg").string(), "x");
  EXPECT_EQ(status.path, (dir_ / "b.svg").string());
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.svg", "b.svg"}));  // no .part left
}

}  // namespace
}  // namespace graphics
