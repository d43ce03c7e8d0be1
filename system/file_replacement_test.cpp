#include "system/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace sys {
namespace {

namespace fs = std::filesystem;
using Step = ReplaceStep;

// A fresh folder of its own, removed with the test.
class ReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/kv-replace-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The real disk with one call failing on purpose, and a log of the calls
// that count for durability, in their order.
class FaultyDisk : public ForwardingDisk {
 public:
  enum class Fault {
    kNone,
    kFullDisk,
    kFlush,
    kClose,
    kRename,
    kCreate,
    kReserve,
    kReserveAndTruncate,
    kSetMode
  };
  Fault fault = Fault::kNone;
  uid_t user = ::geteuid();
  std::vector<std::string> log;

  int CreateTemporary(std::string& pattern, int& fd) override {
    if (fault == Fault::kCreate) return EACCES;
    return ForwardingDisk::CreateTemporary(pattern, fd);
  }
  int Write(int fd, const void* data, std::size_t size, off_t offset) override {
    if (fault == Fault::kFullDisk) {
      // Half of it goes, as a disk that fills up part way.
      ForwardingDisk::Write(fd, data, size / 2, offset);
      return ENOSPC;
    }
    return ForwardingDisk::Write(fd, data, size, offset);
  }
  int Reserve(int fd, off_t size) override {
    if (fault == Fault::kReserve || fault == Fault::kReserveAndTruncate) return ENOSPC;
    return ForwardingDisk::Reserve(fd, size);
  }
  int Truncate(int fd, off_t size) override {
    return fault == Fault::kReserveAndTruncate ? EIO : ForwardingDisk::Truncate(fd, size);
  }
  int Flush(int fd) override {
    log.push_back("flush");
    return fault == Fault::kFlush ? EIO : ForwardingDisk::Flush(fd);
  }
  int SetMode(int fd, mode_t mode) override {
    return fault == Fault::kSetMode ? EPERM : ForwardingDisk::SetMode(fd, mode);
  }
  int Close(int fd) override {
    const int result = ForwardingDisk::Close(fd);
    return fault == Fault::kClose ? EIO : result;
  }
  int Rename(const std::string& from, const std::string& to) override {
    log.push_back("rename");
    return fault == Fault::kRename ? EXDEV : ForwardingDisk::Rename(from, to);
  }
  void FlushFolder(const std::string& folder) override {
    log.push_back("flush folder");
    ForwardingDisk::FlushFolder(folder);
  }
  uid_t User() override { return user; }
};

// Whatever step fails, an existing file keeps its old bytes, a new one does
// not appear, and no temporary file is left beside them.
// Frames are written by several threads at once: the mode of a new file
// follows the process's mask on each of them, and asking for it never
// changes the mask, not even for a moment another thread could see.
TEST(RealDiskTest, NewFilesFollowTheMaskOnEveryThreadAndTheMaskStays) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (std::size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&wrong, t, mask] {
      for (int i = 0; i < 2000; ++i) wrong[t] += RealDisk().NewFileMode() != (0666 & ~mask);
    });
  }
  for (std::thread& t : threads) t.join();
  for (int w : wrong) EXPECT_EQ(w, 0);
  const mode_t after = ::umask(0);
  ::umask(after);
  EXPECT_EQ(after, mask);
}

TEST_F(ReplaceTest, AFailedStepLeavesTheOldFileAndNoTemporary) {
  using Fault = FaultyDisk::Fault;
  struct Case {
    const char* name;
    Fault fault;
    Step step;
    int error;
  };
  const Case cases[] = {
      {"a full disk", Fault::kFullDisk, Step::kWrite, ENOSPC},
      {"a failed flush to disk", Fault::kFlush, Step::kWrite, EIO},
      {"a failed close", Fault::kClose, Step::kWrite, EIO},
      {"a mode that cannot be set", Fault::kSetMode, Step::kWrite, EPERM},
      {"a failed rename", Fault::kRename, Step::kReplace, EXDEV},
  };
  const std::string big(200 * 1024, 'n');  // more than is buffered
  for (const Case& c : cases) {
    for (bool exists : {true, false}) {
      for (const std::string* text : {&big, static_cast<const std::string*>(nullptr)}) {
        SCOPED_TRACE(std::string(c.name) + (exists ? ", over a file" : ", a new file") +
                     (text ? ", large" : ", small"));
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        if (exists) Put(Path("out"), "old");
        FaultyDisk disk;
        disk.fault = c.fault;
        const Status result =
            ReplaceFile(Path("out"), text ? *text : std::string("new"), {}, {}, disk);
        EXPECT_EQ(result.CodeAs<Step>(), c.step);
        EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(Names(), exists ? std::vector<std::string>{"out"} : std::vector<std::string>{});
        if (exists) {
          EXPECT_EQ(Get(Path("out")), "old");
        }
      }
    }
  }
}

// The same, written piece by piece: a full disk shows at the Flush of the
// piece that did not fit, and the replacement is over.
TEST_F(ReplaceTest, AFullDiskShowsAtTheFlushOfAPiece) {
  Put(Path("anim"), "old");
  FaultyDisk disk;
  FileReplacement file({}, disk);
  ASSERT_TRUE(file.Begin(Path("anim")).ok());
  ASSERT_TRUE(file.Write("first piece").ok());
  disk.fault = FaultyDisk::Fault::kFullDisk;
  EXPECT_EQ(file.Flush().error(), ENOSPC);
  EXPECT_FALSE(file.active());
  EXPECT_EQ(file.Commit().CodeAs<Step>(), Step::kWrite);
  EXPECT_EQ(Names(), std::vector<std::string>{"anim"});
  EXPECT_EQ(Get(Path("anim")), "old");
}

// A durable replacement flushes the new file before it takes the target's
// name, and the folder after; an output that need not be durable flushes
// nothing.
TEST_F(ReplaceTest, DurableReplacementsFlushFileThenFolder) {
  for (bool durable : {true, false}) {
    SCOPED_TRACE(durable ? "durable" : "not durable");
    Put(Path("out"), "old");
    FaultyDisk disk;
    ReplaceOptions options;
    options.durable = durable;
    ASSERT_TRUE(ReplaceFile(Path("out"), "new", options, {}, disk).ok());
    EXPECT_EQ(Get(Path("out")), "new");
    const std::vector<std::string> expected =
        durable ? std::vector<std::string>{"flush", "rename", "flush folder"}
                : std::vector<std::string>{"rename"};
    EXPECT_EQ(disk.log, expected);
  }
}

// A hard-linked file is written in place: a full disk found by the
// reservation leaves it whole (longer, when it cannot be cut back), a write
// that fails later says the file may be damaged.
TEST_F(ReplaceTest, InPlaceFailuresSayWhatIsLeft) {
  struct Case {
    FaultyDisk::Fault fault;
    Step step;
    bool grown;
  };
  for (const Case& c : {Case{FaultyDisk::Fault::kReserve, Step::kReserve, false},
                        Case{FaultyDisk::Fault::kReserveAndTruncate, Step::kReserve, true},
                        Case{FaultyDisk::Fault::kFullDisk, Step::kInPlace, false}}) {
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    Put(Path("out"), "old");
    fs::create_hard_link(Path("out"), Path("link"));
    FaultyDisk disk;
    disk.fault = c.fault;
    ReplaceDetails details;
    details.grown = !c.grown;
    const Status result = ReplaceFile(Path("out"), "new data", {}, {}, disk, &details);
    EXPECT_EQ(result.CodeAs<Step>(), c.step);
    EXPECT_EQ(result.error(), ENOSPC);
    EXPECT_EQ(details.grown, c.grown);
    EXPECT_EQ(Names(), (std::vector<std::string>{"link", "out"}));
    if (c.step == Step::kReserve) {
      EXPECT_EQ(Get(Path("link")), "old");
    }
  }
}

// A folder or a named pipe in the way is refused before anything is opened,
// and each way in says what it is; a later call of the same replacement says
// so again.
TEST_F(ReplaceTest, WhatIsInTheWayIsNamedByItsFileType) {
  fs::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
  for (const char* name : {"folder", "pipe"}) {
    SCOPED_TRACE(name);
    const mode_t type = fs::is_directory(Path(name)) ? S_IFDIR : S_IFIFO;
    ReplaceDetails replaced;
    EXPECT_TRUE(ReplaceFile(Path(name), "new", {}, {}, RealDisk(), &replaced).Is(Step::kNotAFile));
    EXPECT_EQ(replaced.fileType & S_IFMT, type);

    FileReplacement file;
    EXPECT_TRUE(file.Begin(Path(name)).Is(Step::kNotAFile));
    EXPECT_TRUE(file.Write("new").Is(Step::kNotAFile));
    EXPECT_EQ(file.details().fileType & S_IFMT, type);

    Target target;
    ReplaceDetails examined;
    EXPECT_TRUE(
        ExamineTarget(Path(name), false, RealDisk(), target, &examined).Is(Step::kNotAFile));
    EXPECT_EQ(examined.fileType & S_IFMT, type);
    EXPECT_EQ(target.fd, -1);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe"}));
}

// A folder that may not be written, with a file in it that may, is written
// in place; the same folder refuses a new file.
TEST_F(ReplaceTest, AnUnwritableFolderFallsBackToWritingInPlace) {
  Put(Path("out"), "old");
  FaultyDisk disk;
  disk.fault = FaultyDisk::Fault::kCreate;
  EXPECT_TRUE(ReplaceFile(Path("out"), "new", {}, {}, disk).ok());
  EXPECT_EQ(Get(Path("out")), "new");
  const Status created = ReplaceFile(Path("fresh"), "new", {}, {}, disk);
  EXPECT_EQ(created.CodeAs<Step>(), Step::kCreate);
  EXPECT_EQ(created.error(), EACCES);
  EXPECT_EQ(Names(), std::vector<std::string>{"out"});
}

// A file without any write bit is refused to root too, as an editor would,
// unless forced; a file with one is written as ever.
TEST_F(ReplaceTest, RootIsRefusedAReadOnlyFileUnlessForced) {
  struct Case {
    const char* name;
    mode_t mode;
    bool force;
    bool written;
  };
  const Case cases[] = {
      {"read-only", 0444, false, false},
      {"read-only, forced", 0444, true, true},
      {"owner may write", 0644, false, true},
      {"only the group may write", 0464, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("out"));
    Put(Path("out"), "old");
    ASSERT_EQ(::chmod(Path("out").c_str(), c.mode), 0);
    FaultyDisk disk;
    disk.user = 0;  // root as far as the check goes; the system's own check still applies
    ReplaceOptions options;
    options.force = c.force;
    const Status result = ReplaceFile(Path("out"), "new", options, {}, disk);
    if (c.written && ::geteuid() != 0) continue;  // only root may write what it forces
    EXPECT_EQ(result.ok(), c.written);
    if (!c.written) {
      EXPECT_EQ(result.CodeAs<Step>(), Step::kNotWritable);
      EXPECT_EQ(result.error(), EACCES);
    }
    EXPECT_EQ(Get(Path("out")), c.written ? "new" : "old");
    EXPECT_EQ(fs::status(Path("out")).permissions(), static_cast<fs::perms>(c.mode));
    EXPECT_EQ(Names(), std::vector<std::string>{"out"});
  }
}

// A file swapped for another between the look and the open (here a file
// renamed over it, as another program's save would) is caught: neither file
// changes.
TEST_F(ReplaceTest, ASwapBetweenTheLookAndTheOpenIsCaught) {
  class SwappingDisk : public ForwardingDisk {
   public:
    explicit SwappingDisk(std::string other) : other_(std::move(other)) {}
    int OpenForWriting(const std::string& path, int& fd) override {
      ::rename(other_.c_str(), path.c_str());
      return ForwardingDisk::OpenForWriting(path, fd);
    }

   private:
    std::string other_;
  };
  Put(Path("out"), "old");
  Put(Path("other"), "someone else's");
  SwappingDisk disk(Path("other"));
  const Status result = ReplaceFile(Path("out"), "new", {}, {}, disk);
  EXPECT_EQ(result.CodeAs<Step>(), Step::kSwapped);
  EXPECT_EQ(Get(Path("out")), "someone else's");
  EXPECT_EQ(Names(), std::vector<std::string>{"out"});
}

// The acceptance sees the complete new file on disk and can still keep the
// old one.
TEST_F(ReplaceTest, TheAcceptanceDecidesAfterTheWrite) {
  Put(Path("out"), "old");
  std::vector<std::string> seen;
  const auto look = [&] {
    seen = Names();
    return false;
  };
  EXPECT_EQ(ReplaceFile(Path("out"), "new", {}, look).CodeAs<Step>(), Step::kDeclined);
  ASSERT_EQ(seen.size(), 2u);  // the temporary file beside the target
  EXPECT_EQ(seen[0].rfind(".vardelo-", 0), 0u);
  EXPECT_EQ(Get(Path("out")), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"out"});
}

// An unnamed temporary file is never seen beside the target, not even while
// the acceptance looks; a link that fails leaves nothing behind.
TEST_F(ReplaceTest, AnUnnamedTemporaryIsNeverSeen) {
  class NoLinkDisk : public ForwardingDisk {
   public:
    bool fail = false;
    int LinkUnnamed(int fd, const std::string& path) override {
      return fail ? EXDEV : ForwardingDisk::LinkUnnamed(fd, path);
    }
  };
  ReplaceOptions options;
  options.durable = false;
  options.unnamedTemporary = true;
  Put(Path("frame"), "old");
  NoLinkDisk disk;
  std::vector<std::string> seen;
  const auto look = [&] {
    seen = Names();
    return true;
  };
  ASSERT_TRUE(ReplaceFile(Path("frame"), "new", options, look, disk).ok());
  EXPECT_EQ(seen, std::vector<std::string>{"frame"});
  EXPECT_EQ(Get(Path("frame")), "new");
  disk.fail = true;
  const Status failed = ReplaceFile(Path("fresh"), "new", options, {}, disk);
  EXPECT_EQ(failed.CodeAs<Step>(), Step::kReplace);
  EXPECT_EQ(failed.error(), EXDEV);
  EXPECT_EQ(Names(), std::vector<std::string>{"frame"});
}

}  // namespace
}  // namespace sys
