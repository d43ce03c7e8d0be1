#include "tty/terminal_guard.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tty {
namespace {

// Each case runs in a child process of its own (the guard is once per
// process); the hooks write a letter into a pipe, which the test reads back.
int gReport = -1;
void Say(char c) {
  ssize_t ignored = write(gReport, &c, 1);
  (void)ignored;
}
void RestoreHook() { Say('R'); }
void ReenterHook() { Say('E'); }
void RedrawHook() { Say('D'); }
void EarlierHandler(int) { Say('P'); }

struct Outcome {
  int status = 0;
  std::string said;
};

Outcome InChild(const std::function<void()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    gReport = fds[1];
    body();
    _exit(0);
  }
  close(fds[1]);
  Outcome out;
  char buffer[64];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.said.append(buffer, n);
  close(fds[0]);
  waitpid(pid, &out.status, WUNTRACED);
  return out;
}

void GuardHeld(bool answer) {
  Guard({RestoreHook, ReenterHook, RedrawHook}, {answer});
  SetHeld(true);
}

bool KilledBy(const Outcome& o, int sig) {
  return WIFSIGNALED(o.status) && WTERMSIG(o.status) == sig;
}

TEST(TerminalGuardTest, TerminationsRestoreAndEndAsTheSignalWouldUnlessAnswered) {
  std::vector<int> signals = {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGABRT};
#ifndef __SANITIZE_ADDRESS__
  signals.push_back(SIGSEGV);  // the sanitizer's own handler reports it its way
#endif
  for (int sig : signals) {
    SCOPED_TRACE(sig);
    Outcome o = InChild([sig] {
      GuardHeld(false);
      raise(sig);
      Say('X');  // never reached
    });
    EXPECT_TRUE(KilledBy(o, sig)) << o.status;
    EXPECT_EQ(o.said, "R");
  }
}

TEST(TerminalGuardTest, AnsweredSignalsBecomeRequestsAndWakeTheLoop) {
  Outcome o = InChild([] {
    GuardHeld(true);
    raise(SIGINT);
    raise(SIGTERM);
    pollfd p{WakeFd(), POLLIN, 0};
    Say(poll(&p, 1, 0) == 1 ? 'W' : '-');
    DrainWake();
    Say(poll(&p, 1, 0) == 0 ? 'w' : '-');
    Say(TakeInterrupt() == SIGINT ? 'I' : '-');
    Say(TakeInterrupt() == 0 ? 'i' : '-');
    Say(TakeTermination() == SIGTERM ? 'T' : '-');
    EndBySignal(SIGTERM);
  });
  EXPECT_TRUE(KilledBy(o, SIGTERM)) << o.status;
  EXPECT_EQ(o.said, "WwIiTR") << "the terminal goes back only at the end";
}

TEST(TerminalGuardTest, IgnoredSignalStaysIgnoredAndAnEarlierHandlerStillRuns) {
  Outcome o = InChild([] {
    signal(SIGHUP, SIG_IGN);
    signal(SIGTERM, EarlierHandler);
    GuardHeld(true);
    raise(SIGHUP);  // nohup: nothing happens
    Say(TakeTermination() == 0 ? 'h' : '-');
    raise(SIGTERM);
    Say(TakeTermination() == SIGTERM ? 'T' : '-');
    std::exit(0);
  });
  EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << o.status;
  EXPECT_EQ(o.said,
            "hPT"
            "R")
      << "and the exit restores";
}

TEST(TerminalGuardTest, StopGivesTheTerminalBackAndContinuingTakesItAgain) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // A group of its own, whose parent is in another group of the session:
    // never orphaned, so a stop signal stops it however the tests were started
    // (the stop of a process in an orphaned group is discarded).
    setpgid(0, 0);
    close(fds[0]);
    gReport = fds[1];
    GuardHeld(false);
    Say('S');
    for (int i = 0; i < 500 && !TakeResumed(); ++i) usleep(10000);
    Say(Held() ? 'H' : '-');
    raise(SIGWINCH);
    Say(TakeResized() ? 'Z' : '-');
    SetHeld(false);
    _exit(0);
  }
  close(fds[1]);
  char c = 0;
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  ASSERT_EQ(c, 'S');
  kill(pid, SIGTSTP);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  EXPECT_TRUE(WIFSTOPPED(status));
  kill(pid, SIGCONT);
  std::string said;
  char buffer[16];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(said, "REHDZ");
}

}  // namespace
}  // namespace tty
