// VARDELO in a real terminal refusing to save onto what it must not replace:
// a FIFO (which must not make it wait for a reader), a read-only file and a
// folder that does not exist. The message says why, the target stays as it
// was, the menu's title still names the file opened, and VARDELO carries on.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class VardeloSaveTest : public VardeloFixture {
 protected:
  std::vector<std::string> WorkFiles() const override { return {"TESTCELA.KVI"}; }
  void SetUp() override {
    PrepareWork();
    if (HasFatalFailure()) return;
    ASSERT_EQ(mkfifo((work + "/PIPE.KVI").c_str(), 0666), 0);
    std::ofstream(work + "/LOCKED.KVI", std::ios::binary) << "a file kept as it is\r\n";
    ASSERT_EQ(chmod((work + "/LOCKED.KVI").c_str(), 0444), 0);
    // Permissions do not bind root: VARDELO runs as an unprivileged user then.
    const bool root = geteuid() == 0;
    if (root) {
      ASSERT_EQ(chmod(work.c_str(), 0777), 0);
      // A build in a private folder (mktemp -d) is out of that user's reach.
      const std::string reach =
          "runuser -u nobody -- test -x '" + Program() + "' -a -w '" + work + "' 2>/dev/null";
      if (std::system(reach.c_str()) != 0)
        GTEST_SKIP() << "the unprivileged user cannot reach " << Program();
    }
    Start(root ? "runuser -u nobody -- env HOME=" + work + " {}" : "{}");
  }
};

TEST_F(VardeloSaveTest, AFifoAndAReadOnlyFileAreRefusedAndVardeloCarriesOn) {
  Down(1);
  Keys({"Enter"});
  ASSERT_TRUE(WaitFor(" OPEN ")) << tmux->Capture();
  TypeName("TESTCELA.KVI");
  ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: TESTCELA.KVI")) << tmux->Capture();
  Down(10);
  struct Case {
    std::string name, reason;
  };
  const Case cases[] = {
      {"PIPE.KVI", "cannot write file: it is a named pipe (FIFO), not a regular file"},
      {"LOCKED.KVI", "cannot write file: Permission denied"},
      {"NOFOLDER/X.KVI", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keys({"Enter"});  // the save item is selected
    ASSERT_TRUE(WaitFor(" SAVE ")) << tmux->Capture();
    TypeName(c.name);
    ASSERT_TRUE(WaitFor(c.reason)) << tmux->Capture();
    const std::string screen = tmux->Capture();
    EXPECT_NE(screen.find("The File could not be Saved:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("nothing has been Written."), std::string::npos) << screen;
    Keys({"Enter"});
    // Nothing was written: the title still names the file the problem was opened from.
    ASSERT_TRUE(Gone("The File could not be Saved:")) << tmux->Capture();
    ASSERT_TRUE(WaitFor("MAIN VARDELO MENU: TESTCELA.KVI")) << tmux->Capture();
    EXPECT_EQ(tmux->Capture().find("MAIN VARDELO MENU: " + c.name), std::string::npos);
  }
  EXPECT_TRUE(fs::is_fifo(work + "/PIPE.KVI"));
  EXPECT_EQ(ReadFile(work + "/LOCKED.KVI"), "a file kept as it is\r\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(work))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"LOCKED.KVI", "PIPE.KVI", "TESTCELA.KVI"}));

  // Still running and taking keys: the exit question, then the end.
  Keys({"Escape"});
  ASSERT_TRUE(WaitFor("Are you sure you want to quit?.")) << tmux->Capture();
  Keys({"Enter"});
  int status = -1;
  ASSERT_TRUE(tmux->WaitForExit(&status)) << tmux->Capture();
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace e2e
