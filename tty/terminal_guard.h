#pragma once
// A full-screen program's hold on its terminal, kept for every way out: a
// normal exit, a fatal signal, Ctrl+Z (stop, then continue) and, unless the
// program answers them itself, Ctrl+C, Ctrl+\, a hang-up and a termination.
// A signal that was ignored when the guard was set up (nohup) stays ignored;
// a handler that was there before is still called. POSIX only: the forms
// terminal driver and the graphics terminal device both stand on it.

#include <csignal>

namespace tty {

// How the terminal is given back and taken again. They run inside signal
// handlers, so `restore`, `reenter` and `redraw` must make only
// async-signal-safe calls (write, tcsetattr); a fatal signal is past caring.
struct Hooks {
  void (*restore)() = nullptr;  // the terminal as it was before the program
  // After a stop: the program's screen again; the terminal mode the program
  // had at the stop is set after it. Null: the event loop is told
  // (TakeResumed) and takes the terminal back itself.
  void (*reenter)() = nullptr;
  // After a resize: the current picture again. Null: the event loop is told
  // (TakeResized).
  void (*redraw)() = nullptr;
};

struct GuardOptions {
  // Ctrl+C, Ctrl+\ (SIGINT, SIGQUIT), SIGHUP and SIGTERM only set a flag for
  // the event loop (TakeInterrupt, TakeTermination), which answers them.
  // Otherwise they give the terminal back and then end the program as usual.
  bool answerSignals = false;
};

// Sets up the handlers (once per process; a later call changes hooks and
// options). Call it before the terminal library sets up handlers of its own.
void Guard(const Hooks& hooks, const GuardOptions& options);

// Whether the program holds the terminal now: the restore hook runs only then.
void SetHeld(bool held);
bool Held();
// Gives the terminal back now (the restore hook) when it is held.
void Release();

// Requests for the event loop, each taken once: the signal number (0: none).
int TakeInterrupt();
int TakeTermination();
bool TakeResized();
bool TakeResumed();
// Readable whenever a request has come; the event loop polls it beside its
// input so that a signal never waits for the next key. DrainWake empties it.
int WakeFd();
void DrainWake();

// Gives the terminal back, then lets `sig` end the program as it would have
// without the guard (the earlier handler, else the default action).
[[noreturn]] void EndBySignal(int sig);

}  // namespace tty
