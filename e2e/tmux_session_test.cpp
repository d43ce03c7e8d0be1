#include "e2e/tmux_session.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// The driver itself: a program's output is captured, typed text arrives, and
// the exit status of the program is read back after it ends.
TEST(TmuxSessionTest, CapturesTypedTextAndExitStatus) {
  TmuxSession tmux("read line; echo \"got:$line\"; sh -c 'exit 3'", MakeTempDir());
  ASSERT_TRUE(tmux.Started());
  tmux.Type("hello");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("got:hello"));
  int status = -1;
  ASSERT_TRUE(tmux.WaitForExit(&status));
  EXPECT_EQ(status, 3);
}

}  // namespace
}  // namespace e2e
