#include "data/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing::NewProblem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a child process did: how it ended and what it wrote to the pipe it was given.
struct ChildOutcome {
  int status = 0;
  std::string said;
};

// Runs `body` in a child process (a save that changes the process: its user, its limits, a
// signal it raises), which writes what `body` returns to the parent and ends.
ChildOutcome InChild(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {-1, "no pipe"};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    const std::string said = body();
    if (write(pipeFds[1], said.data(), said.size()) < 0) _exit(3);
    _exit(0);
  }
  close(pipeFds[1]);
  ChildOutcome outcome;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    outcome.said.append(buffer, n);
  close(pipeFds[0]);
  waitpid(pid, &outcome.status, 0);
  return outcome;
}

// A save whose check fails leaves an older good file exactly as it was and no temporary file.
TEST(SaveTest, FailedCheckKeepsTheOldFile) {
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "an older good file\r\n");
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  problem->FileKind = 0;
  problem->Material[1][kSecondaryRatio] = 0.5f;
  problem->DaysPerMonth = 0;  // fails the check

  float result = 0;
  WriteDataFile(*problem, path.string(), result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(ReadBytes(path), "an older good file\r\n");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
  // The in-memory effects of the write stay.
  EXPECT_EQ(problem->FileKind, 1);
  EXPECT_EQ(problem->Material[1][kSecondaryRatio], 0.04f);

  const sys::Status again = WriteDataFile(*problem, (folder / "NEW.KVI").string());
  EXPECT_EQ(again.message(),
            "the number of time periods per month 0 is not greater than 0 under Dredged Fill and "
            "Placement Area Desiccation Parameters");
  EXPECT_TRUE(again.Is(FileCode::kDataIncorrect));
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
}

TEST(SaveTest, SuccessReplacesTheFileAndKeepsItsPermissions) {
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  ASSERT_TRUE(WriteDataFile(*problem, path.string()).ok());
  EXPECT_EQ(ReadBytes(path), FormatDataFile(*problem).value);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
}

TEST(SaveTest, ALinkedFileIsReplacedBehindTheLink) {
  const auto folder = TempFolder();
  WriteBytes(folder / "REAL.KVI", "old");
  fs::create_symlink("REAL.KVI", folder / "LINK.KVI");
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  ASSERT_TRUE(WriteDataFile(*problem, (folder / "LINK.KVI").string()).ok());
  EXPECT_TRUE(fs::is_symlink(folder / "LINK.KVI"));
  EXPECT_EQ(ReadBytes(folder / "REAL.KVI"), FormatDataFile(*problem).value);
}

// Binds a Unix socket at `path`; the descriptor, or -1.
int BindSocket(const fs::path& path) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A file that cannot be created or written is a failure with its reason, for both writers. What
// is not a regular file is refused before it is opened: a FIFO must never make the save wait for
// a reader, nor get the data; /dev/null must not pass for saved.
TEST(SaveTest, UnwritableTargetsFailWithTheirReason) {
  const auto folder = TempFolder();
  WriteBytes(folder / "PLAIN", "x");
  ASSERT_EQ(mkfifo((folder / "PIPE.KVI").c_str(), 0644), 0);
  // A reader that never blocks: a writer that opened the FIFO would reach it instead of waiting.
  const int reader = open((folder / "PIPE.KVI").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int socketFd = BindSocket(folder / "SOCK.KVI");
  ASSERT_GE(socketFd, 0);
  fs::create_symlink("PIPE.KVI", folder / "TOPIPE.KVI");
  fs::create_symlink("LOOP.KVI", folder / "LOOP.KVI");
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {(folder / "NO" / "SUCH.KVI").string(), "cannot create file: No such file or directory"},
      {(folder / "PLAIN" / "A.KVI").string(), "cannot create file: Not a directory"},
      {folder.string(), "cannot create file: it is a folder"},
      {"", "cannot create file: no file name"},
      {"/dev/full", "cannot write file: it is a character device, not a regular file"},
      {"/dev/null", "cannot write file: it is a character device, not a regular file"},
      {(folder / "PIPE.KVI").string(),
       "cannot write file: it is a named pipe (FIFO), not a regular file"},
      {(folder / "TOPIPE.KVI").string(),
       "cannot write file: it is a named pipe (FIFO), not a regular file"},
      {(folder / "SOCK.KVI").string(), "cannot write file: it is a socket, not a regular file"},
      {(folder / "LOOP.KVI").string(), "cannot create file: Too many levels of symbolic links"},
  };
  auto problem = NewProblem();
  for (const Case& c : cases) {
    MakeTestCellA(*problem);
    const sys::Status data = WriteDataFile(*problem, c.path);
    EXPECT_EQ(AsSingle(data), 2) << c.path;
    EXPECT_EQ(data.message(), c.reason) << c.path;
    EXPECT_FALSE(data.Is(FileCode::kDataIncorrect)) << c.path;
    MakeTestCellARestart(*problem);
    const sys::Status restart = WriteRestartFile(*problem, c.path);
    EXPECT_EQ(AsSingle(restart), 2) << c.path;
    EXPECT_EQ(restart.message(), c.reason) << c.path;
  }
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0) << "the FIFO got data";
  close(reader);
  close(socketFd);
  EXPECT_TRUE(fs::is_fifo(folder / "PIPE.KVI"));
  EXPECT_TRUE(fs::is_socket(folder / "SOCK.KVI"));
  EXPECT_EQ(Entries(folder),
            (std::vector<std::string>{"LOOP.KVI", "PIPE.KVI", "PLAIN", "SOCK.KVI", "TOPIPE.KVI"}));
}

// The temporary name is short, so the longest names a folder takes save too.
TEST(SaveTest, NamesOfUpTo255BytesSave) {
  const auto folder = TempFolder();
  auto problem = NewProblem();
  for (size_t length : {250u, 254u, 255u}) {
    const std::string name = std::string(length - 4, 'N') + ".KVI";
    MakeTestCellA(*problem);
    const sys::Status result = WriteDataFile(*problem, (folder / name).string());
    EXPECT_TRUE(result.ok()) << length << ": " << result.message();
    EXPECT_EQ(ReadBytes(folder / name), FormatDataFile(*problem).value) << length;
    fs::remove(folder / name);
  }
  EXPECT_TRUE(Entries(folder).empty());
}

// A hard-linked file is written in place, so every name shows the new data; a dangling
// symbolic link gets its target made, and stays a link, also at the end of a chain of links.
TEST(SaveTest, LinksLeadToTheNewData) {
  const auto folder = TempFolder();
  WriteBytes(folder / "REAL.KVI", "old");
  fs::create_hard_link(folder / "REAL.KVI", folder / "HARD.KVI");
  struct stat before = {};
  ASSERT_EQ(stat((folder / "REAL.KVI").c_str(), &before), 0);
  fs::create_directory(folder / "sub");
  fs::create_symlink("sub/NEW.KVI", folder / "DANGLING.KVI");
  fs::create_symlink("DANGLING.KVI", folder / "CHAIN.KVI");

  auto problem = NewProblem();
  MakeTestCellA(*problem);
  const std::string text = FormatDataFile(*problem).value;
  ASSERT_TRUE(WriteDataFile(*problem, (folder / "HARD.KVI").string()).ok());
  EXPECT_EQ(ReadBytes(folder / "REAL.KVI"), text);
  EXPECT_EQ(fs::hard_link_count(folder / "REAL.KVI"), 2u);
  struct stat after = {};
  ASSERT_EQ(stat((folder / "REAL.KVI").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  ASSERT_TRUE(WriteDataFile(*problem, (folder / "CHAIN.KVI").string()).ok());
  EXPECT_EQ(ReadBytes(folder / "sub" / "NEW.KVI"), text);
  EXPECT_TRUE(fs::is_symlink(folder / "DANGLING.KVI"));
  EXPECT_TRUE(fs::is_symlink(folder / "CHAIN.KVI"));
  EXPECT_EQ(Entries(folder / "sub"), std::vector<std::string>{"NEW.KVI"});
  EXPECT_EQ(Entries(folder),
            (std::vector<std::string>{"CHAIN.KVI", "DANGLING.KVI", "HARD.KVI", "REAL.KVI", "sub"}));
}

// A write that fails part way (here a file size limit, as a full disk would) leaves the old
// file and no temporary one, whether the file is replaced or, hard-linked, written in place.
TEST(SaveTest, AWriteThatFailsKeepsTheOldFile) {
  const auto folder = TempFolder();
  const std::string big(64 * 1024, 'x');
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "written in place" : "replaced");
    WriteBytes(folder / "CELL.KVI", "old");
    if (linked) fs::create_hard_link(folder / "CELL.KVI", folder / "LINK.KVI");
    const ChildOutcome child = InChild([&] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit = {4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
      return SaveFileSafely((folder / "CELL.KVI").string(), big).message();
    });
    EXPECT_EQ(child.said, "cannot write file: File too large");
    EXPECT_EQ(ReadBytes(folder / "CELL.KVI"), "old");
    const std::vector<std::string> expected = linked
                                                  ? std::vector<std::string>{"CELL.KVI", "LINK.KVI"}
                                                  : std::vector<std::string>{"CELL.KVI"};
    EXPECT_EQ(Entries(folder), expected);
    fs::remove(folder / "LINK.KVI");
  }
}

// A terminating signal that arrives while the temporary file exists takes effect once the save
// is over: the program ends with the target either replaced or as it was, and no temporary file.
TEST(SaveTest, ASignalDuringTheSaveLeavesNoTemporaryFile) {
  const auto folder = TempFolder();
  struct Case {
    int signal;
    bool accepted;
  };
  for (const Case c : {Case{SIGTERM, true}, Case{SIGINT, false}, Case{SIGHUP, true}}) {
    SCOPED_TRACE(strsignal(c.signal));
    WriteBytes(folder / "CELL.KVI", "old");
    const ChildOutcome child = InChild([&] {
      signal(c.signal, SIG_DFL);
      SaveFileSafely((folder / "CELL.KVI").string(), "new", [&] {
        raise(c.signal);  // while the temporary file is there
        return c.accepted ? sys::Status::Ok() : FileFailure("refused");
      });
      return std::string("the signal did not end the save");
    });
    EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == c.signal) << child.said;
    EXPECT_EQ(ReadBytes(folder / "CELL.KVI"), c.accepted ? "new" : "old");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
  }
}

// Root may give the new file any owner: it keeps the old file's owner, group and mode.
TEST(SaveTest, OwnerGroupAndModeAreKept) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "old");
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(path.c_str(), 02640), 0);
  ASSERT_TRUE(SaveFileSafely(path.string(), "new").ok());
  struct stat info = {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 02640u);
  EXPECT_EQ(ReadBytes(path), "new");
}

// Another user's file, saved by an unprivileged user from a folder both may write: one the
// user may not write is refused and stays; one the user may write is written in place and stays
// its owner's.
TEST(SaveTest, AnotherUsersFileStaysTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to play the other user";
  const auto folder = TempFolder();
  fs::permissions(folder, fs::perms::all);
  const auto path = folder / "THEIRS.KVI";
  struct Case {
    mode_t mode;
    std::string reason, contents;
  };
  const Case cases[] = {{0644, "cannot write file: Permission denied", "old"}, {0666, "", "new"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    WriteBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const ChildOutcome child = InChild([&] {
      if (setgid(65534) != 0 || setuid(65534) != 0) return std::string("cannot become nobody");
      // A build in a private folder (mktemp -d) is out of that user's reach.
      if (access(folder.c_str(), W_OK | X_OK) != 0) return std::string("unreachable");
      return SaveFileSafely(path.string(), "new").message();
    });
    if (child.said == "unreachable")
      GTEST_SKIP() << "the unprivileged user cannot reach " << folder;
    EXPECT_EQ(child.said, c.reason);
    EXPECT_EQ(ReadBytes(path), c.contents);
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"THEIRS.KVI"});
  }
}

TEST(SaveTest, AFolderWithoutWritePermissionFails) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const auto folder = TempFolder();
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  const sys::Status result = WriteDataFile(*problem, (folder / "A.KVI").string());
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(result.message(), "cannot create file: Permission denied");
}

// The cases below need permissions to bind, so they run as an unprivileged user.
class SavePermissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  }
};

TEST_F(SavePermissionTest, AReadOnlyFileIsRefusedAndStays) {
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  EXPECT_EQ(WriteDataFile(*problem, path.string()).message(),
            "cannot write file: Permission denied");
  MakeTestCellARestart(*problem);
  EXPECT_EQ(WriteRestartFile(*problem, path.string()).message(),
            "cannot write file: Permission denied");
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
}

// No temporary file can be made beside it: the file is written in place once the text is
// complete and checked; an incomplete problem still leaves it as it was.
TEST_F(SavePermissionTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, std::string(10000, 'o'));
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  const sys::Status saved = WriteDataFile(*problem, path.string());
  const std::string expected = FormatDataFile(*problem).value;
  const std::string afterSave = ReadBytes(path);
  problem->DaysPerMonth = 0;  // fails the check
  const sys::Status refused = WriteDataFile(*problem, path.string());
  const std::string afterRefusal = ReadBytes(path);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(saved.ok()) << saved.message();
  EXPECT_EQ(afterSave, expected);
  EXPECT_TRUE(refused.Is(FileCode::kDataIncorrect));
  EXPECT_EQ(afterRefusal, afterSave);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
}

// The file system failing on purpose, one call at a time.
class FailingDisk : public sys::ForwardingDisk {
 public:
  enum class Fault { kFullDisk, kFlush, kRename, kReserve, kReserveAndTruncate, kSwap, kRoot };
  explicit FailingDisk(Fault fault, std::string swapIn = {})
      : fault_(fault), swapIn_(std::move(swapIn)) {}
  int Write(int fd, const void* data, std::size_t size, off_t offset) override {
    return fault_ == Fault::kFullDisk ? ENOSPC : ForwardingDisk::Write(fd, data, size, offset);
  }
  int Flush(int fd) override { return fault_ == Fault::kFlush ? EIO : ForwardingDisk::Flush(fd); }
  int Rename(const std::string& from, const std::string& to) override {
    return fault_ == Fault::kRename ? EXDEV : ForwardingDisk::Rename(from, to);
  }
  int Reserve(int fd, off_t size) override {
    const bool full = fault_ == Fault::kReserve || fault_ == Fault::kReserveAndTruncate;
    return full ? ENOSPC : ForwardingDisk::Reserve(fd, size);
  }
  int Truncate(int fd, off_t size) override {
    return fault_ == Fault::kReserveAndTruncate ? EIO : ForwardingDisk::Truncate(fd, size);
  }
  int OpenForWriting(const std::string& path, int& fd) override {
    if (fault_ == Fault::kSwap) ::rename(swapIn_.c_str(), path.c_str());
    return ForwardingDisk::OpenForWriting(path, fd);
  }
  uid_t User() override { return fault_ == Fault::kRoot ? 0 : ForwardingDisk::User(); }

 private:
  Fault fault_;
  std::string swapIn_;
};

// Each failure of the disk reaches the file dialog with its reason, and the old file stays.
TEST(SaveTest, DiskFailuresKeepTheOldFileAndSayWhy) {
  using Fault = FailingDisk::Fault;
  struct Case {
    const char* name;
    Fault fault;
    bool hardLinked;
    const char* reason;
  };
  const Case cases[] = {
      {"a full disk", Fault::kFullDisk, false, "cannot write file: No space left on device"},
      {"a failed flush", Fault::kFlush, false, "cannot write file: Input/output error"},
      {"a failed rename", Fault::kRename, false, "cannot replace file: Invalid cross-device link"},
      {"no room in place", Fault::kReserve, true, "cannot write file: No space left on device"},
      {"no room in place, not cut back", Fault::kReserveAndTruncate, true,
       "cannot write file: No space left on device (the file may have grown)"},
      {"a file swapped in", Fault::kSwap, false,
       "cannot write file: it was replaced by another file meanwhile"},
      {"a read-only file, as root", Fault::kRoot, false, "cannot write file: Permission denied"},
  };
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = TempFolder();
    const auto path = folder / "CELL.KVI";
    WriteBytes(path, "old");
    if (c.hardLinked) fs::create_hard_link(path, folder / "LINK.KVI");
    if (c.fault == Fault::kRoot) fs::permissions(path, fs::perms::owner_read);
    WriteBytes(folder / "OTHER", "other");
    FailingDisk disk(c.fault, (folder / "OTHER").string());
    const sys::Status result = WriteDataFile(*problem, path.string(), {.disk = &disk});
    EXPECT_EQ(result.message(), c.reason);
    EXPECT_FALSE(result.Is(FileCode::kDataIncorrect));
    EXPECT_EQ(ReadBytes(path), c.fault == Fault::kSwap ? "other" : "old");
    fs::remove(folder / "OTHER");
    fs::remove(folder / "LINK.KVI");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
  }
}

// A durable save flushes the file and its folder; one that need not be durable (a batch's
// choice) flushes nothing and writes the same bytes.
TEST(SaveTest, OnlyADurableSaveWaitsForTheDisk) {
  class CountingDisk : public sys::ForwardingDisk {
   public:
    int Flush(int fd) override {
      ++flushes;
      return ForwardingDisk::Flush(fd);
    }
    void FlushFolder(const std::string& folder) override {
      ++folderFlushes;
      ForwardingDisk::FlushFolder(folder);
    }
    int flushes = 0, folderFlushes = 0;
  };
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  const auto folder = TempFolder();
  CountingDisk durable, quick;
  ASSERT_TRUE(WriteDataFile(*problem, (folder / "A.KVI").string(), {.disk = &durable}).ok());
  ASSERT_TRUE(
      WriteDataFile(*problem, (folder / "B.KVI").string(), {.durable = false, .disk = &quick})
          .ok());
  EXPECT_EQ(durable.flushes, 1);
  EXPECT_EQ(durable.folderFlushes, 1);
  EXPECT_EQ(quick.flushes + quick.folderFlushes, 0);
  EXPECT_EQ(ReadBytes(folder / "B.KVI"), ReadBytes(folder / "A.KVI"));
}

// Root writes a file without a write bit only when told to, and the file keeps its mode.
TEST(SaveTest, RootWritesAReadOnlyFileOnlyWhenForced) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may write a read-only file";
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  EXPECT_EQ(WriteDataFile(*problem, path.string()).message(),
            "cannot write file: Permission denied");
  EXPECT_EQ(ReadBytes(path), "old");
  const sys::Status forced = WriteDataFile(*problem, path.string(), {.force = true});
  EXPECT_TRUE(forced.ok()) << forced.message();
  EXPECT_EQ(ReadBytes(path), FormatDataFile(*problem).value);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

// Counts beyond a table are refused before anything is written.
TEST(SaveTest, CountsBeyondATableAreRefused) {
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "old");
  auto problem = NewProblem();
  const std::pair<void (*)(ProblemData&), const char*> cases[] = {
      {[](ProblemData& p) { p.NumFoundationLayers = 101; }, "foundation layers"},
      {[](ProblemData& p) { p.NumFoundationLayers = -1; }, "foundation layers"},
      {[](ProblemData& p) { p.NumFillMaterials = 30; }, "materials"},
      {[](ProblemData& p) { p.NumScheduleRows = 101; }, "print times"},
      {[](ProblemData& p) { p.Material[2][kCurvePointCount] = 61; }, "more than 60 points"},
      {[](ProblemData& p) { p.Climate[kPanEvaporation][3] = INFINITY; }, "not a finite number"},
  };
  for (const auto& [spoil, reason] : cases) {
    MakeTestCellA(*problem);
    spoil(*problem);
    const sys::Status result = WriteDataFile(*problem, path.string());
    EXPECT_EQ(AsSingle(result), 2) << reason;
    EXPECT_TRUE(result.Is(FileCode::kDataIncorrect)) << reason;
    EXPECT_NE(result.message().find(reason), std::string::npos) << result.message();
  }
  const std::pair<void (*)(ProblemData&), const char*> restartCases[] = {
      {[](ProblemData& p) { p.NumNewFillLayers = 100; }, "new layers"},
      {[](ProblemData& p) { p.NumNewFillMaterials = 31; }, "new materials"},
      {[](ProblemData& p) { p.Material[1][kCurvePointCount] = 61; }, "more than 60 points"},
  };
  for (const auto& [spoil, reason] : restartCases) {
    MakeTestCellARestart(*problem);
    spoil(*problem);
    const sys::Status result = WriteRestartFile(*problem, path.string());
    EXPECT_EQ(AsSingle(result), 2) << reason;
    EXPECT_TRUE(result.Is(FileCode::kDataIncorrect)) << reason;
    EXPECT_NE(result.message().find(reason), std::string::npos) << result.message();
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
}

TEST(ReadWholeFileTest, RefusesWhatIsNoDataFile) {
  const auto folder = TempFolder();
  std::string text;
  const sys::Status missing = ReadWholeFile((folder / "NONE").string(), text);
  EXPECT_EQ(missing.message(), "cannot open file: No such file or directory");
  EXPECT_EQ(missing.error(), ENOENT);
  EXPECT_EQ(ReadWholeFile("/dev/zero", text).message(), "cannot open file: not a regular file");
  WriteBytes(folder / "BIG", std::string(kMaxDataFileBytes + 1, ' '));
  EXPECT_EQ(ReadWholeFile((folder / "BIG").string(), text).message(),
            "cannot read file: it is too large for a data file");
}

}  // namespace
}  // namespace data
