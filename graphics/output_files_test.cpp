#include "graphics/output_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/gif_device.h"
#include "graphics/png_writer.h"
#include "testsupport/temp_folder.h"

namespace graphics {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    dir_ = fs::path(temp_.path()) / "frames";
  }

  std::vector<std::string> Names() const { return FolderNames(dir_); }
  // A run of `count` frames of `name`, each file holding its number.
  void Run(const std::string& name, int count, const std::string& extension = ".png") {
    FrameFiles files(dir_.string(), extension);
    ASSERT_TRUE(files.Open().ok());
    for (int n = 1; n <= count; ++n) std::ofstream(files.Path(name, n)) << n;
    ASSERT_TRUE(files.Finish().ok());
  }
  testsupport::TempFolder temp_{"kv-out-"};
  fs::path dir_;  // made by each test as it needs, inside temp_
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
  std::string reason;    // why failPath fails; empty: the system's text for errno
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PrepareFolderTest : public OutputFilesTest,
                          public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PrepareFolderTest, MadeOrRefusedWithPathAndReason) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "file") << "x";
  const FolderCase& c = GetParam();
  const std::string dir = c.dir[0] == '/' ? c.dir : (dir_ / c.dir).string();
  const sys::Status status = PrepareFolder(dir);
  if (c.failPath.empty()) {
    EXPECT_TRUE(status.ok()) << status.message();
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              c.dir == "." ? 1 : 0);  // the write test leaves nothing
    return;
  }
  EXPECT_TRUE(status.Is(sys::Code::kIOError));
  const std::string failPath = c.failPath[0] == '/' ? c.failPath : (dir_ / c.failPath).string();
  if (c.reason.empty()) {
    EXPECT_NE(status.error(), 0);
    EXPECT_EQ(status.message(), failPath + ": " + std::strerror(status.error()));
  } else {
    EXPECT_EQ(status.message(), failPath + ": " + c.reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareFolderTest,
    ::testing::Values(FolderCase{"nested folders are made", "a/b/c", "", ""},
                      FolderCase{"an existing folder serves", ".", "", ""},
                      FolderCase{"a file is no folder", "file", "file", "not a folder"},
                      FolderCase{"a file above", "file/sub", "file", "not a folder"},
                      // Not writable, whoever runs the test.
                      FolderCase{"a folder that cannot be written", "/proc/self", "/proc/self", ""},
                      FolderCase{"a folder that cannot be made", "/proc/kv-none/x", "/proc/kv-none",
                                 ""}));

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
  const sys::Status status = WriteFileAtomically((dir_ / "b.svg").string(), "x");
  EXPECT_EQ(status.message(), (dir_ / "b.svg").string() + ": is a folder");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.svg", "b.svg"}));  // no .part left
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every output that replaces a file, writing `path` whole.
struct Writer {
  const char* name;
  std::string magic;  // how the file it writes starts
  std::function<sys::Status(const std::string& path)> write;
};

const std::vector<Writer>& Writers() {
  static const Framebuffer frame(4, 3);
  static const std::vector<Writer> writers = {
      {"svg", "<svg", [](const std::string& path) { return WriteFileAtomically(path, "<svg/>"); }},
      {"png", "\x89PNG", [](const std::string& path) { return WritePng(frame, path); }},
      {"gif", "GIF8",
       [](const std::string& path) {
         GifDevice gif(path, 100);
         int width = 0, height = 0;
         sys::Status status = gif.Open(width, height);
         if (!status.ok()) return status;
         const std::string name = "RUN";
         const std::vector<FrameText> texts;
         const std::vector<DrawOp> ops;
         status = gif.Present({1, name, frame, frame, texts, ops, 0, nullptr});
         return status.ok() ? gif.Close() : status;
       }},
  };
  return writers;
}

struct TargetCase {
  const char* name;
  // Puts something at `path` (in the folder `dir`); false to skip the case.
  std::function<bool(const fs::path& dir, const fs::path& path)> setUp;
  std::string refusal;  // the reason, or empty when the file is written
  // What must hold afterwards, whatever the writer.
  std::function<void(const fs::path& dir, const fs::path& path)> check;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class ReplaceTargetTest : public OutputFilesTest,
                          public ::testing::WithParamInterface<TargetCase> {};

// Each writer refuses, with the path and the reason, a target no file may
// replace, leaving it as it was and no temporary file; a link is followed
// and stays; the replaced file keeps its mode.
TEST_P(ReplaceTargetTest, RefusedOrWrittenAlike) {
  const TargetCase& c = GetParam();
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path path = dir_ / "out";
    if (!c.setUp(dir_, path)) GTEST_SKIP() << "not for this user";
    const std::vector<std::string> before = Names();
    const sys::Status status = w.write(path.string());
    if (c.refusal.empty()) {
      EXPECT_TRUE(status.ok()) << status.message();
      EXPECT_EQ(Contents(path).substr(0, w.magic.size()), w.magic);
    } else {
      EXPECT_TRUE(status.Is(sys::Code::kIOError));
      EXPECT_EQ(status.message(), path.string() + ": " + c.refusal);
    }
    EXPECT_EQ(Names(), before);  // nothing made beside, nothing removed
    c.check(dir_, path);
  }
}

bool IsFifo(const fs::path& p) { return fs::symlink_status(p).type() == fs::file_type::fifo; }
unsigned Mode(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
bool MakeFile(const fs::path& p, unsigned mode) {
  std::ofstream(p) << "old";
  return ::chmod(p.c_str(), mode) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTargetTest,
    ::testing::Values(
        TargetCase{
            "a named pipe is refused",
            [](const fs::path&, const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
            "not a regular file: a named pipe",
            [](const fs::path&, const fs::path& p) { EXPECT_TRUE(IsFifo(p)); }},
        TargetCase{"a folder in the way is refused",
                   [](const fs::path&, const fs::path& p) { return fs::create_directory(p); },
                   "is a folder",
                   [](const fs::path&, const fs::path& p) { EXPECT_TRUE(fs::is_directory(p)); }},
        TargetCase{"a read-only file is refused",
                   [](const fs::path&, const fs::path& p) {
                     return MakeFile(p, 0444);  // refused to root as well
                   },
                   "Permission denied",
                   [](const fs::path&, const fs::path& p) {
                     EXPECT_EQ(Contents(p), "old");
                     EXPECT_EQ(Mode(p), 0444u);
                   }},
        TargetCase{"a link to a named pipe is refused",
                   [](const fs::path& d, const fs::path& p) {
                     fs::create_symlink("pipe", p);
                     return ::mkfifo((d / "pipe").c_str(), 0644) == 0;
                   },
                   "not a regular file: a named pipe",
                   [](const fs::path& d, const fs::path& p) {
                     EXPECT_TRUE(fs::is_symlink(p));
                     EXPECT_TRUE(IsFifo(d / "pipe"));
                   }},
        TargetCase{"a link stays and its file is replaced",
                   [](const fs::path& d, const fs::path& p) {
                     fs::create_directory(d / "sub");
                     fs::create_symlink("sub/real", p);
                     return MakeFile(d / "sub/real", 0644);
                   },
                   "",
                   [](const fs::path& d, const fs::path& p) {
                     EXPECT_TRUE(fs::is_symlink(p));
                     EXPECT_NE(Contents(d / "sub/real"), "old");
                     EXPECT_EQ(FolderNames(d / "sub"), std::vector<std::string>{"real"});
                   }},
        TargetCase{"a dangling link makes its file",
                   [](const fs::path& d, const fs::path& p) {
                     fs::create_directory(d / "sub");
                     fs::create_symlink(d / "sub/new", p);  // an absolute link
                     return true;
                   },
                   "",
                   [](const fs::path& d, const fs::path& p) {
                     EXPECT_TRUE(fs::is_symlink(p));
                     EXPECT_EQ(FolderNames(d / "sub"), std::vector<std::string>{"new"});
                     EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / "sub/new")));
                   }},
        TargetCase{"a replaced file keeps its mode",
                   [](const fs::path&, const fs::path& p) { return MakeFile(p, 0640); }, "",
                   [](const fs::path&, const fs::path& p) { EXPECT_EQ(Mode(p), 0640u); }}));

// A rerun removes only regular files as stale frames: a pipe, a folder or a
// link with a frame's name is no frame of an earlier run.
TEST_F(OutputFilesTest, StaleFrameRemovalSparesWhatIsNoFile) {
  fs::create_directories(dir_ / "RUN-0007.png");
  ASSERT_EQ(::mkfifo((dir_ / "RUN-0008.png").c_str(), 0644), 0);
  std::ofstream(dir_ / "kept") << "x";
  fs::create_symlink("kept", dir_ / "RUN-0009.png");
  std::ofstream(dir_ / "RUN-0010.png") << "stale";
  Run("RUN", 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"RUN-0001.png", "RUN-0002.png", "RUN-0007.png",
                                               "RUN-0008.png", "RUN-0009.png", "kept"}));
  EXPECT_TRUE(IsFifo(dir_ / "RUN-0008.png"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "RUN-0009.png"));
}

}  // namespace
}  // namespace graphics
