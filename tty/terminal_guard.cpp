#include "tty/terminal_guard.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tty {
namespace {

constexpr int kAnswerable[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

bool gInstalled = false;
Hooks gHooks;
volatile sig_atomic_t gAnswer = 0;
volatile sig_atomic_t gHeld = 0;
volatile sig_atomic_t gInterrupt = 0, gTermination = 0, gResized = 0, gResumed = 0;
int gWake[2] = {-1, -1};
struct sigaction gPrevious[NSIG];
bool gCaught[NSIG] = {};

void Wake() {
  if (gWake[1] < 0) return;
  const char byte = 1;
  ssize_t ignored = write(gWake[1], &byte, 1);  // a full pipe is awake already
  (void)ignored;
}

void RestoreNow() {
  if (!gHeld) return;
  gHeld = 0;
  if (gHooks.restore) gHooks.restore();
}

// The handler that was there before ours, for the signals we only watch.
void PassOn(int sig, siginfo_t* info, void* context) {
  const struct sigaction& before = gPrevious[sig];
  if (before.sa_flags & SA_SIGINFO) {
    if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(sig);
  }
}

// The disposition from before us again, the signal unblocked and raised.
void RaiseAsBefore(int sig) {
  sigaction(sig, &gPrevious[sig], nullptr);
  gCaught[sig] = false;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void OnFatal(int sig, siginfo_t*, void*) {
  const bool wasHeld = gHeld;
  RestoreNow();
  if (wasHeld) {
    const char msg[] = "\nThe program stopped on a fatal error; the terminal has been restored.\n";
    ssize_t ignored = write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)ignored;
  }
  RaiseAsBefore(sig);
}

void OnAnswerable(int sig, siginfo_t* info, void* context) {
  if (!gAnswer) {
    RestoreNow();
    RaiseAsBefore(sig);
    return;
  }
  const int saved = errno;
  if (sig == SIGINT || sig == SIGQUIT)
    gInterrupt = sig;
  else
    gTermination = sig;
  Wake();
  PassOn(sig, info, context);
  errno = saved;
}

void OnResize(int sig, siginfo_t* info, void* context) {
  const int saved = errno;
  if (gHeld && gHooks.redraw) gHooks.redraw();
  gResized = 1;
  Wake();
  PassOn(sig, info, context);
  errno = saved;
}

void Install(int sig, void (*handler)(int, siginfo_t*, void*));

// Ctrl+Z: the terminal back, stop as the default action would, and on
// continuing take it again (or tell the event loop to).
void OnStop(int sig, siginfo_t*, void*) {
  const int saved = errno;
  const bool wasHeld = gHeld;
  // The mode the program had set (keys one at a time, say) before the restore changes it.
  struct termios mode;
  const bool modeKept = wasHeld && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &mode) == 0;
  RestoreNow();
  struct sigaction deflt;
  std::memset(&deflt, 0, sizeof deflt);
  deflt.sa_handler = SIG_DFL;
  sigemptyset(&deflt.sa_mask);
  sigaction(sig, &deflt, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // Continued.
  sigprocmask(SIG_BLOCK, &set, nullptr);
  Install(sig, OnStop);
  if (wasHeld) {
    if (gHooks.reenter) {
      gHooks.reenter();
      if (modeKept) tcsetattr(STDIN_FILENO, TCSANOW, &mode);
      gHeld = 1;
    }
    gResumed = 1;
    Wake();
  }
  errno = saved;
}

void Install(int sig, void (*handler)(int, siginfo_t*, void*)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = handler;
  sa.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&sa.sa_mask);
  // The terminal is restored even when the shell has taken it already (the
  // other processes of a job stop at once): a restore from the background
  // must not stop the program halfway.
  sigaddset(&sa.sa_mask, SIGTTOU);
  sigaction(sig, &sa, nullptr);
  gCaught[sig] = true;
}

// Takes `sig` unless it was ignored when we came (nohup, a shell without job control).
void Catch(int sig, void (*handler)(int, siginfo_t*, void*)) {
  if (sigaction(sig, nullptr, &gPrevious[sig]) != 0) return;
  if (!(gPrevious[sig].sa_flags & SA_SIGINFO) && gPrevious[sig].sa_handler == SIG_IGN) return;
  Install(sig, handler);
}

void OnExit() { RestoreNow(); }

}  // namespace

void Guard(const Hooks& hooks, const GuardOptions& options) {
  gHooks = hooks;
  gAnswer = options.answerSignals ? 1 : 0;
  if (gInstalled) return;
  gInstalled = true;
  if (pipe(gWake) == 0) {
    for (int fd : gWake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  } else {
    gWake[0] = gWake[1] = -1;
  }
  std::atexit(OnExit);
  for (int sig : kAnswerable) Catch(sig, OnAnswerable);
  for (int sig : kFatal) Catch(sig, OnFatal);
  Catch(SIGTSTP, OnStop);
  Catch(SIGWINCH, OnResize);
}

void SetHeld(bool held) { gHeld = held ? 1 : 0; }
bool Held() { return gHeld != 0; }
void Release() { RestoreNow(); }

namespace {
int Take(volatile sig_atomic_t& flag) {
  const int value = flag;
  flag = 0;
  return value;
}
}  // namespace

int TakeInterrupt() { return Take(gInterrupt); }
int TakeTermination() { return Take(gTermination); }
bool TakeResized() { return Take(gResized) != 0; }
bool TakeResumed() { return Take(gResumed) != 0; }
int WakeFd() { return gWake[0]; }

void DrainWake() {
  if (gWake[0] < 0) return;
  char buffer[64];
  while (read(gWake[0], buffer, sizeof buffer) > 0) {
  }
}

void EndBySignal(int sig) {
  RestoreNow();
  if (sig > 0 && sig < NSIG) {
    if (!gCaught[sig]) sigaction(sig, nullptr, &gPrevious[sig]);
    const struct sigaction& before = gPrevious[sig];
    const bool ignored = !(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN;
    // An ignored signal stays ignored: the program ends with its status.
    if (!ignored) {
      RaiseAsBefore(sig);
      // An earlier handler that returned: the default action after all.
      signal(sig, SIG_DFL);
      raise(sig);
    }
  }
  _exit(128 + sig);
}

}  // namespace tty
