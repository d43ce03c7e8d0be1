// The terminal driver on a pseudo-terminal (TERM=xterm-256color): what it
// makes of the bytes a terminal sends. Standard input and output are the
// pseudo-terminal while a case runs, so the events are gathered first and
// checked once the test's own output is back.

#include "forms/terminal_driver.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace forms {
namespace {

// Runs `body` with standard input and output on a fresh pseudo-terminal of
// `cols` x `rows`, its screen output drained; `master` writes what the user types.
bool OnPty(int cols, int rows, const std::function<void(int master)>& body) {
  int master = -1, slave = -1;
  winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return false;
  const int savedIn = dup(STDIN_FILENO), savedOut = dup(STDOUT_FILENO);
  fflush(stdout);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  close(slave);
  setenv("TERM", "xterm-256color", 1);
  std::atomic<bool> stop{false};
  std::thread drain([&] {
    char buffer[4096];
    while (!stop) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 20) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
    }
  });
  body(master);
  fflush(stdout);
  dup2(savedIn, STDIN_FILENO);
  dup2(savedOut, STDOUT_FILENO);
  close(savedIn);
  close(savedOut);
  stop = true;
  drain.join();
  close(master);
  return true;
}

void Send(int master, const std::string& bytes) {
  ssize_t ignored = write(master, bytes.data(), bytes.size());
  (void)ignored;
}

std::string Describe(const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::kKey:
      return "key " + DescribeKey(ev.key);
    case InputEvent::Kind::kClick:
      return "click " + std::to_string(ev.row) + "," + std::to_string(ev.col);
    case InputEvent::Kind::kResize:
      return "resize";
    case InputEvent::Kind::kEnd:
      return "end";
    case InputEvent::Kind::kInterrupt:
      return "interrupt " + std::to_string(ev.signal);
    case InputEvent::Kind::kTerminate:
      return "terminate " + std::to_string(ev.signal);
  }
  return "?";
}

TEST(TerminalDriverTest, SequencesTerminfoLacksAreKeysAndOthersVanishWhole) {
  std::vector<std::string> events;
  std::string error;
  ASSERT_TRUE(OnPty(80, 25, [&](int master) {
    TerminalDriver terminal;
    if (!terminal.Open(&error, {true})) return;
    // Home and End as tmux and PuTTY send them, Ctrl+Left, F5, then
    // sequences that name no key, a thousand times over, and a letter;
    // an é split between two reads.
    Send(master, "\x1b[1~\x1b[4~\x1b[1;5D\x1b[15~\x1b[1;2A\x1b[1;2B");
    for (int i = 0; i < 6; ++i) events.push_back(Describe(terminal.NextEvent()));
    std::string noise;
    for (int i = 0; i < 1200; ++i) noise += "\x1b[99~";
    Send(master, noise + "a");
    events.push_back(Describe(terminal.NextEvent()));
    Send(master, "\xc3");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Send(master, "\xa9");
    events.push_back(Describe(terminal.NextEvent()));
    Send(master, "b");
    events.push_back(terminal.InputPending() ? "pending" : "nothing waiting");
    events.push_back(Describe(terminal.NextEvent()));
    events.push_back(terminal.InputPending() ? "pending" : "nothing waiting");
    raise(SIGINT);
    events.push_back(Describe(terminal.NextEvent()));
    raise(SIGHUP);
    events.push_back(Describe(terminal.NextEvent()));
  }));
  ASSERT_EQ(error, "");
  const std::vector<std::string> expected = {
      "key 36",          "key 35",      "key 37 ctrl", "key 116", "key 38 shift",
      "key 40 shift",    "key 65 'a'",  "key 231",     "pending", "key 66 'b'",
      "nothing waiting", "interrupt 2", "terminate 1"};
  EXPECT_EQ(events, expected);
}

// What the keys of `bytes` type: their characters in UTF-8, a named key as <code>.
std::string Typed(TerminalDriver& terminal, int master, const std::string& bytes) {
  Send(master, bytes);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  std::string typed;
  while (terminal.InputPending()) {
    const InputEvent ev = terminal.NextEvent();
    if (ev.kind != InputEvent::Kind::kKey) {
      typed += "<" + Describe(ev) + ">";
    } else if (ev.key.ch == 0) {
      typed += "<" + std::to_string(ev.key.code) + ">";
    } else {
      const char32_t c = ev.key.ch;
      if (c < 0x80) {
        typed += static_cast<char>(c);
      } else if (c < 0x800) {
        typed += static_cast<char>(0xC0 | (c >> 6));
        typed += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        typed += static_cast<char>(0xE0 | (c >> 12));
        typed += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        typed += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        typed += static_cast<char>(0xF0 | (c >> 18));
        typed += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        typed += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        typed += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }
  return typed;
}

// Hostile and unlucky bytes: a byte that is not UTF-8 costs only itself (a Latin-1 paste keeps
// its letters), and a control sequence of any length vanishes whole, up to its final byte.
TEST(TerminalDriverTest, BadBytesCostOnlyThemselvesAndLongSequencesVanishWhole) {
  std::string params;
  for (int n = 15; n <= 40; ++n) params += ";" + std::to_string(n);
  struct Case {
    const char* what;
    std::string bytes, typed;
  };
  const Case cases[] = {
      {"a byte that is never UTF-8", "X\xffYZ", "X\u00ffYZ"},
      {"a Latin-1 paste", "caf\xe9 na\xefve \xc4rger", "caf\u00e9 na\u00efve \u00c4rger"},
      {"a C1 control of Latin-1",
       "a\x85"
       "b",
       "ab"},
      {"a stray continuation byte",
       "a\x80"
       "b\xbf",
       "ab\u00bf"},
      {"a cut-off sequence", "\xe2\x82Z", "\u00e2Z"},
      {"an overlong slash", "\xc0\xaf!", "\u00c0\u00af!"},
      {"a surrogate", "\xed\xa0\x80q", "\u00ed\u00a0q"},
      {"UTF-8 itself", "\xe2\x82\xac \xf0\x9f\x98\x80 \xc3\xa9", "\u20ac \U0001F600 \u00e9"},
      {"a sequence of 33 bytes and more", "\x1b[4" + params + "~D", "D"},
      {"a sequence of a thousand bytes", "\x1b[" + std::string(1000, '1') + "mE", "E"},
      {"a long sequence with intermediates", "\x1b[" + std::string(40, '9') + "  qF", "F"},
      {"a key after a long sequence", "\x1b[" + std::string(40, '2') + "~\x1b[1;5Dx", "<37>x"},
  };
  std::vector<std::string> typed;
  std::string error;
  ASSERT_TRUE(OnPty(80, 25, [&](int master) {
    TerminalDriver terminal;
    if (!terminal.Open(&error, {true})) return;
    for (const Case& c : cases) typed.push_back(Typed(terminal, master, c.bytes));
  }));
  ASSERT_EQ(error, "");
  ASSERT_EQ(typed.size(), std::size(cases));
  for (size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(typed[i], cases[i].typed) << cases[i].what;
}

TEST(TerminalDriverTest, KeysWaitWhileTheTerminalIsTooSmallAndAGoneTerminalEnds) {
  std::vector<std::string> events;
  ASSERT_TRUE(OnPty(70, 20, [&](int master) {
    TerminalDriver terminal;
    std::string error;
    if (!terminal.Open(&error, {true})) return;
    Send(master, "12");
    events.push_back(terminal.InputPending() ? "pending" : "nothing waiting");
    winsize ws{25, 80, 0, 0};
    ioctl(master, TIOCSWINSZ, &ws);
    raise(SIGWINCH);
    events.push_back(Describe(terminal.NextEvent()));
    Send(master, "3");
    events.push_back(Describe(terminal.NextEvent()));
    close(master);  // the terminal goes away without a signal
    events.push_back(Describe(terminal.NextEvent()));
  }));
  const std::vector<std::string> expected = {"nothing waiting", "resize", "key 51 '3'",
                                             "terminate 1"};
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace forms
