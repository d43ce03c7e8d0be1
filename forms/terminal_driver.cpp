#include "forms/terminal_driver.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

#include "tty/terminal_guard.h"

namespace forms {
namespace {

SCREEN* gScreen = nullptr;

// Keys ncurses does not know by default: the keypad in application mode.
constexpr int kFirstPadKey = KEY_MAX + 1;  // digits 0..9, then * + - . /
const char* const kPadSequences[] = {"\033Op", "\033Oq", "\033Or", "\033Os", "\033Ot",
                                     "\033Ou", "\033Ov", "\033Ow", "\033Ox", "\033Oy",
                                     "\033Oj", "\033Ok", "\033Om", "\033On", "\033Oo"};
const char kPadChars[] = "0123456789*+-./";

// The terminal guard's way of giving the terminal back.
void EndCurses() { endwin(); }

// Escape sequences arrive a character at a time; these bound the wait for
// the next one (a lone Esc, then the rest of a sequence).
constexpr int kEscapeWaitMs = 25;
constexpr int kSequenceWaitMs = 50;
// The bytes of one UTF-8 character come in one write, but a loaded machine or
// a multiplexer may hand them over apart: a lead byte waits this long for the
// rest before it counts as a Latin-1 character of its own.
constexpr int kCharacterWaitMs = 300;
// The longest sequence decoded; a longer one is read to its end and dropped, within
// kWholeSequenceMs from its Esc (a terminal sends one in a single burst).
constexpr size_t kLongestSequence = 32;
constexpr int kWholeSequenceMs = 1000;
// Ctrl+L, which full-screen programs take for "draw the screen anew".
constexpr unsigned kRepaintKey = 12;
// Reads that fail while the terminal says it has input, in a row, before the
// terminal counts as gone.
constexpr int kReadErrorsToGiveUp = 100;

// True when the terminal can address the cursor; `error` says why not.
bool CanAddressCursor(std::string* error) {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    if (error) *error = "the terminal type is unknown (TERM)";
    return false;
  }
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool ok = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!ok && error) {
    const char* term = std::getenv("TERM");
    *error = std::string("the terminal (TERM=") + (term ? term : "") +
             ") cannot move the cursor; a full-screen terminal is needed";
  }
  return ok;
}

// Flow control off: Ctrl+S and Ctrl+Q are keys, not a frozen screen.
void FlowControlOff() {
  struct termios t;
  if (tcgetattr(STDIN_FILENO, &t) != 0) return;
  t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
  def_prog_mode();  // curses keeps these settings from now on
}

// Classic colour number -> curses colour number.
short CursesColour(Colour c) {
  static const short kMap[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  int i = static_cast<int>(c);
  return static_cast<short>(kMap[i & 7] + (i & 8));
}

bool gSixteen = false;  // the terminal has 16 colours and 256 pairs
bool gColours = false;  // drawn in colour: the terminal has colours and NO_COLOR is not set

void InitColours() {
  // NO_COLOR (set and not empty) asks for no colour: the screens keep their layout, and reverse
  // video and bold carry what the colours told (focus, selection, title bars, bright text).
  const char* noColour = std::getenv("NO_COLOR");
  gColours = has_colors() && !(noColour && *noColour);
  if (!gColours) return;
  start_color();
  gSixteen = COLORS >= 16 && COLOR_PAIRS > 256;
  int n = gSixteen ? 16 : 8;
  for (int bg = 0; bg < n; ++bg)
    for (int fg = 0; fg < n; ++fg)
      init_pair(static_cast<short>(1 + fg + n * bg), CursesColour(static_cast<Colour>(fg)),
                CursesColour(static_cast<Colour>(bg)));
}

void CellStyle(const Cell& cell, attr_t* attr, short* pair) {
  *attr = A_NORMAL;
  int fg = static_cast<int>(cell.fg), bg = static_cast<int>(cell.bg);
  if (!gColours) {
    *pair = 0;
    if (bg != 0) *attr |= A_REVERSE;
    if (fg >= 8) *attr |= A_BOLD;
    return;
  }
  if (gSixteen) {
    *pair = static_cast<short>(1 + fg + 16 * bg);
  } else {
    *pair = static_cast<short>(1 + (fg & 7) + 8 * (bg & 7));
    if (fg >= 8) *attr |= A_BOLD;
  }
}

Key FromCursesKey(int k) {
  switch (k) {
    case KEY_UP:
      return NamedKey(kKeyUp);
    case KEY_DOWN:
      return NamedKey(kKeyDown);
    case KEY_LEFT:
      return NamedKey(kKeyLeft);
    case KEY_RIGHT:
      return NamedKey(kKeyRight);
    case KEY_SLEFT:
      return NamedKey(kKeyLeft, true);
    case KEY_SRIGHT:
      return NamedKey(kKeyRight, true);
    case KEY_SR:  // scroll back: Shift+Up in xterm's entries
      return NamedKey(kKeyUp, true);
    case KEY_SF:
      return NamedKey(kKeyDown, true);
    case KEY_SPREVIOUS:
      return NamedKey(kKeyPageUp, true);
    case KEY_SNEXT:
      return NamedKey(kKeyPageDown, true);
    case KEY_SIC:
      return NamedKey(kKeyInsert, true);
    case KEY_HOME:
    case KEY_A1:
      return NamedKey(kKeyHome);
    case KEY_END:
    case KEY_C1:
      return NamedKey(kKeyEnd);
    case KEY_SHOME:
      return NamedKey(kKeyHome, true);
    case KEY_SEND:
      return NamedKey(kKeyEnd, true);
    case KEY_PPAGE:
    case KEY_A3:
      return NamedKey(kKeyPageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return NamedKey(kKeyPageDown);
    case KEY_B2:
      return NamedKey(12);  // keypad 5 without Num Lock: Clear
    case KEY_IC:
      return NamedKey(kKeyInsert);
    case KEY_DC:
      return NamedKey(kKeyDelete);
    case KEY_SDC:
      return NamedKey(kKeyDelete, true);
    case KEY_BACKSPACE:
      return NamedKey(kKeyBackspace);
    case KEY_ENTER:
      return NamedKey(kKeyEnter);
    case KEY_BTAB:
      return NamedKey(kKeyTab, true);
    default:
      break;
  }
  if (k >= KEY_F(1) && k <= KEY_F(60)) {
    // Terminfo counts F13..F60 as F1..F12 with Shift, Ctrl, Ctrl+Shift, Alt.
    const int n = k - KEY_F(1), group = n / 12;
    Key key = NamedKey(kKeyF1 + n % 12, group == 1 || group == 3);
    key.ctrl = group == 2 || group == 3;
    key.alt = group == 4;
    return key;
  }
  if (k >= kFirstPadKey && k < kFirstPadKey + 15) return KeypadKey(kPadChars[k - kFirstPadKey]);
  return Key{};
}

}  // namespace

bool TerminalDriver::Open(std::string* error, TerminalOptions options) {
  if (open_) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    if (error) *error = "standard input and output must be a terminal";
    return false;
  }
  std::setlocale(LC_ALL, "");
  // The screen is drawn in UTF-8; without a UTF-8 locale in the environment
  // the box characters would come out as question marks.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!CanAddressCursor(error)) return false;
  // Before curses, which then leaves Ctrl+Z, resizes and the rest to us.
  tty::Guard({EndCurses, nullptr, nullptr}, {options.answerSignals});
  // Keys with modifiers come as the plain sequences, which we decode.
  use_extended_names(FALSE);
  gScreen = newterm(nullptr, stdout, stdin);
  if (!gScreen) {
    if (error) *error = "the terminal type is unknown (TERM)";
    return false;
  }
  set_term(gScreen);
  tty::SetHeld(true);
  open_ = true;
  cbreak();  // Ctrl+C and Ctrl+\ still signal; the guard turns them into events
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscapeWaitMs);
  for (int i = 0; i < 15; ++i) define_key(kPadSequences[i], kFirstPadKey + i);
  mousemask(BUTTON1_PRESSED, nullptr);
  mouseinterval(0);
  InitColours();
  curs_set(0);
  FlowControlOff();
  return true;
}

void TerminalDriver::Close() {
  if (!open_) return;
  open_ = false;
  tty::Release();
  suspended_ = false;
  waiting_.clear();
  if (gScreen) {
    delscreen(gScreen);
    gScreen = nullptr;
  }
}

void TerminalDriver::Suspend() {
  if (!open_ || suspended_) return;
  suspended_ = true;
  def_prog_mode();
  tty::Release();
}

void TerminalDriver::Resume() {
  if (!open_ || !suspended_) return;
  suspended_ = false;
  reset_prog_mode();
  tty::SetHeld(true);
  // The child may have left the keypad and the mouse in another mode.
  keypad(stdscr, TRUE);
  mousemask(BUTTON1_PRESSED, nullptr);
  clearok(curscr, TRUE);
  Draw();
}

void TerminalDriver::Present(const ScreenBuffer& screen) {
  last_ = screen;
  Draw();
}

bool TerminalDriver::TooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }

void TerminalDriver::Draw() {
  if (!open_ || suspended_) return;
  if (TooSmall()) {
    erase();
    char notice[160];
    std::snprintf(notice, sizeof notice,
                  "Please make the terminal at least %d x %d; it is %d x %d now.", kScreenColumns,
                  kScreenRows, COLS, LINES);
    attrset(A_NORMAL);
    mvaddnstr(0, 0, notice, COLS);
    curs_set(0);
    refresh();
    return;
  }
  // Beyond the 80 x 25 area nothing is ours: keep it blank (after a resize
  // it may still hold the notice).
  erase();
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      const Cell& cell = last_.At(r, c);
      // A character the terminal shows wider or narrower than its one cell (an emoji, a
      // combining mark) would shift or leave the cells after it: it shows as a mark.
      const auto ch = static_cast<wchar_t>(cell.ch);
      const wchar_t shown = wcwidth(ch) == 1 ? ch : L'?';
      wchar_t wch[2] = {shown, 0};
      attr_t attr;
      short pair;
      CellStyle(cell, &attr, &pair);
      cchar_t cc;
      setcchar(&cc, wch, attr, pair, nullptr);
      mvadd_wch(r, c, &cc);
    }
  }
  if (last_.CursorVisible()) {
    move(last_.CursorRow(), last_.CursorCol());
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

namespace {

// A key of no use to anyone (a sequence we dropped), or input while the
// notice hides the screen: not delivered.
bool Dropped(const InputEvent& ev, bool tooSmall) {
  if (ev.kind == InputEvent::Kind::kKey) return tooSmall || (ev.key.code == 0 && ev.key.ch == 0);
  return ev.kind == InputEvent::Kind::kClick && tooSmall;
}

// One byte (or a key curses decoded, KEY_MIN and above) within `ms` milliseconds; ERR: none.
int ReadByteWithin(int ms) {
  wtimeout(stdscr, ms);
  const int c = wgetch(stdscr);
  wtimeout(stdscr, 0);
  return c;
}

// How many continuation bytes the UTF-8 lead byte `lead` takes (0: not a lead byte), and the
// range the first of them must lie in, which shuts out overlong forms, surrogates and code
// points beyond U+10FFFF.
int ContinuationBytes(int lead, int& low, int& high) {
  low = 0x80;
  high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    return 3;
  }
  return 0;
}

// The next character within `ms` milliseconds, as wget_wch gives it (OK with a character,
// KEY_CODE_YES with a key curses decoded, ERR), but decoded here so that a byte that is not
// UTF-8 costs only itself: it is taken as the Latin-1 character of that value (what a Latin-1
// paste means), or dropped when that would be a C1 control. The bytes after it stay input.
int ReadWithin(int ms, wint_t* wch) {
  for (;;) {
    const int c = ReadByteWithin(ms);
    if (c == ERR) return ERR;
    if (c >= KEY_MIN) {
      *wch = static_cast<wint_t>(c);
      return KEY_CODE_YES;
    }
    if (c < 0x80) {
      *wch = static_cast<wint_t>(c);
      return OK;
    }
    int low = 0, high = 0;
    const int count = ContinuationBytes(c, low, high);
    char32_t code = static_cast<char32_t>(c & (0x3F >> count));
    int taken[3] = {};
    int got = 0;
    for (; got < count; ++got) {
      const int next = ReadByteWithin(kCharacterWaitMs);
      if (next == ERR) break;
      if (next < low || next > high) {
        ungetch(next);  // the start of what follows
        break;
      }
      taken[got] = next;
      code = (code << 6) | static_cast<char32_t>(next & 0x3F);
      low = 0x80;
      high = 0xBF;
    }
    if (count > 0 && got == count) {
      *wch = static_cast<wint_t>(code);
      return OK;
    }
    // Not UTF-8: the bytes read after the lead go back (curses returns the last one put back
    // first), each to be judged alone.
    while (got > 0) ungetch(taken[--got]);
    if (c >= 0xA0) {
      *wch = static_cast<wint_t>(c);
      return OK;
    }
  }
}

}  // namespace

InputEvent TerminalDriver::NextEvent() {
  if (!open_) return InputEvent::End();
  if (!waiting_.empty()) {
    InputEvent ev = waiting_.front();
    waiting_.pop_front();
    return ev;
  }
  for (;;) {
    InputEvent ev;
    switch (ReadEvent(-1, &ev)) {
      case Read::kGone:
        // No terminal any more: as a hang-up.
        return InputEvent::Terminate(SIGHUP);
      case Read::kNothing:
        continue;
      case Read::kEvent:
        if (!Dropped(ev, TooSmall())) return ev;
        continue;
    }
  }
}

bool TerminalDriver::InputPending() {
  if (!open_) return false;
  if (!waiting_.empty()) return true;
  for (int tries = 0; tries < 64; ++tries) {
    InputEvent ev;
    switch (ReadEvent(0, &ev)) {
      case Read::kGone:
        waiting_.push_back(InputEvent::Terminate(SIGHUP));
        return true;
      case Read::kNothing:
        return false;
      case Read::kEvent:
        if (Dropped(ev, TooSmall())) continue;
        waiting_.push_back(ev);
        return true;
    }
  }
  return false;
}

bool TerminalDriver::SignalEvent(InputEvent* ev) {
  if (int sig = tty::TakeTermination()) {
    *ev = InputEvent::Terminate(sig);
    return true;
  }
  if (int sig = tty::TakeInterrupt()) {
    *ev = InputEvent::Interrupt(sig);
    return true;
  }
  const bool resumed = tty::TakeResumed();
  const bool resized = tty::TakeResized();
  if (!resumed && !resized) return false;
  if (resumed && !suspended_) {
    // Back from Ctrl+Z: curses takes the terminal again on the next refresh.
    tty::SetHeld(true);
    keypad(stdscr, TRUE);
    mousemask(BUTTON1_PRESSED, nullptr);
  }
  struct winsize ws;
  if (resized && ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resize_term(ws.ws_row, ws.ws_col);
  clearok(curscr, TRUE);
  Draw();
  *ev = InputEvent::Resize();
  return true;
}

TerminalDriver::Read TerminalDriver::ReadEvent(int timeoutMs, InputEvent* ev) {
  if (SignalEvent(ev)) return Read::kEvent;
  constexpr short kGoneEvents = POLLHUP | POLLERR | POLLNVAL;
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  const bool waiting = poll(&input, 1, 0) > 0;
  if (waiting && (input.revents & kGoneEvents)) return Read::kGone;
  // With bytes waiting, a character split across reads gets the time to
  // arrive whole; without, curses may still hold some read ahead.
  wint_t wch = 0;
  const int rc = ReadWithin(waiting ? kSequenceWaitMs : 0, &wch);
  if (rc != ERR) {
    readErrors_ = 0;
    *ev = Decode(rc, static_cast<unsigned>(wch));
    return Read::kEvent;
  }
  // Readable, yet nothing read: once too often in a row, the terminal is
  // gone even if no signal said so.
  if (waiting && ++readErrors_ > kReadErrorsToGiveUp) return Read::kGone;
  if (timeoutMs == 0) return Read::kNothing;
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {tty::WakeFd(), POLLIN, 0}};
  const int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeoutMs);
  if (n < 0) return errno == EINTR || errno == EAGAIN ? Read::kNothing : Read::kGone;
  if (fds[1].revents & POLLIN) tty::DrainWake();
  if (fds[0].revents & kGoneEvents) return Read::kGone;
  return Read::kNothing;
}

InputEvent TerminalDriver::Decode(int rc, unsigned wch) {
  if (rc == KEY_CODE_YES) {
    if (wch == KEY_RESIZE) {
      clearok(curscr, TRUE);
      Draw();
      return InputEvent::Resize();
    }
    if (wch == KEY_MOUSE) {
      MEVENT me;
      if (getmouse(&me) == OK && (me.bstate & BUTTON1_PRESSED))
        return InputEvent::Click(me.y, me.x);
      return InputEvent::KeyPress(Key{});
    }
    return InputEvent::KeyPress(FromCursesKey(static_cast<int>(wch)));
  }
  if (wch == 27) return DecodeEscape();
  if (wch == kRepaintKey) {  // the screen again, whatever scribbled over it; no key for the forms
    clearok(curscr, TRUE);
    Draw();
    return InputEvent::KeyPress(Key{});
  }
  return InputEvent::KeyPress(KeyForChar(static_cast<char32_t>(wch)));
}

// The rest of a control sequence too long to name a key, read and dropped: parameter and
// intermediate bytes up to the final one. It stops early at a byte outside the sequence (dropped
// too, as a sequence broken off is), at a pause, or at `deadline`.
InputEvent TerminalDriver::SwallowRestOfSequence(std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    wint_t more = 0;
    const int rc = ReadWithin(kSequenceWaitMs, &more);
    if (rc == KEY_CODE_YES) ungetch(static_cast<int>(more));
    if (rc != OK || more < 0x20 || more > 0x3F) break;
  }
  return InputEvent::KeyPress(Key{});
}

// After ESC: a lone Esc, Alt with a key, or a control sequence that terminfo
// did not know (decoded here, or dropped whole).
InputEvent TerminalDriver::DecodeEscape() {
  wint_t next = 0;
  const int rc = ReadWithin(kEscapeWaitMs, &next);
  if (rc == ERR) return InputEvent::KeyPress(NamedKey(kKeyEsc));
  if (rc == KEY_CODE_YES) {
    if (next == KEY_MOUSE || next == KEY_RESIZE) {
      ungetch(static_cast<int>(next));
      return InputEvent::KeyPress(NamedKey(kKeyEsc));
    }
    Key key = FromCursesKey(static_cast<int>(next));
    key.alt = true;
    return InputEvent::KeyPress(key);
  }
  if (next == 27) {
    unget_wch(static_cast<wchar_t>(next));
    return InputEvent::KeyPress(NamedKey(kKeyEsc));
  }
  std::u32string sequence(1, static_cast<char32_t>(next));
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kWholeSequenceMs);
  for (;;) {
    const SequenceDecoding d = DecodeSequence(sequence);
    if (d.state == SequenceDecoding::State::kKey) return InputEvent::KeyPress(d.key);
    if (d.state == SequenceDecoding::State::kClick) return InputEvent::Click(d.row, d.col);
    if (d.state == SequenceDecoding::State::kNone) break;
    // No key of ours is this long: the rest is swallowed up to its final byte.
    if (sequence.size() >= kLongestSequence) return SwallowRestOfSequence(deadline);
    wint_t more = 0;
    const int rc2 = ReadWithin(kSequenceWaitMs, &more);
    if (rc2 == ERR && sequence.size() == 1) break;  // Alt+[ or Alt+O after all
    if (rc2 != OK) {
      if (rc2 == KEY_CODE_YES) ungetch(static_cast<int>(more));
      return InputEvent::KeyPress(Key{});  // broken off: dropped
    }
    sequence.push_back(static_cast<char32_t>(more));
  }
  // Alt arrives as ESC followed at once by the key.
  Key key = KeyForChar(static_cast<char32_t>(next));
  key.ch = 0;
  key.alt = true;
  return InputEvent::KeyPress(key);
}

}  // namespace forms
