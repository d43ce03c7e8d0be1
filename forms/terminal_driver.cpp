#include "forms/terminal_driver.h"

#include <langinfo.h>
#include <unistd.h>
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

namespace forms {
namespace {

// Terminal state shared with the signal handlers: set while curses owns the
// terminal (not while a child process has it).
volatile sig_atomic_t gCursesActive = 0;
SCREEN* gScreen = nullptr;
bool gHandlersInstalled = false;

// Keys ncurses does not know by default: the keypad in application mode.
constexpr int kFirstPadKey = KEY_MAX + 1;  // digits 0..9, then * + - . /
const char* const kPadSequences[] = {"\033Op", "\033Oq", "\033Or", "\033Os", "\033Ot",
                                     "\033Ou", "\033Ov", "\033Ow", "\033Ox", "\033Oy",
                                     "\033Oj", "\033Ok", "\033Om", "\033On", "\033Oo"};
const char kPadChars[] = "0123456789*+-./";

void RestoreTerminal() {
  if (gCursesActive) {
    gCursesActive = 0;
    endwin();
  }
}

void OnSignal(int sig) {
  RestoreTerminal();
  if (sig != SIGINT && sig != SIGTERM && sig != SIGHUP) {
    const char msg[] = "\nThe program stopped on a fatal error; the terminal has been restored.\n";
    ssize_t ignored = write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)ignored;
  }
  // Let the signal end the program as it would have without us.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void InstallHandlers() {
  if (gHandlersInstalled) return;
  gHandlersInstalled = true;
  std::atexit(RestoreTerminal);
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    sigaction(sig, &sa, nullptr);
}

// Classic colour number -> curses colour number.
short CursesColour(Colour c) {
  static const short kMap[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  int i = static_cast<int>(c);
  return static_cast<short>(kMap[i & 7] + (i & 8));
}

bool gSixteen = false;  // the terminal has 16 colours and 256 pairs

void InitColours() {
  if (!has_colors()) return;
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
  if (!has_colors()) {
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
  if (k >= KEY_F(1) && k <= KEY_F(12)) return NamedKey(kKeyF1 + (k - KEY_F(1)));
  if (k >= KEY_F(13) && k <= KEY_F(24)) return NamedKey(kKeyF1 + (k - KEY_F(13)), true);
  if (k >= kFirstPadKey && k < kFirstPadKey + 15) return KeypadKey(kPadChars[k - kFirstPadKey]);
  return Key{};
}

}  // namespace

bool TerminalDriver::Open(std::string* error) {
  if (open_) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    if (error) *error = "standard input and output must be a terminal";
    return false;
  }
  std::setlocale(LC_ALL, "");
  // The screen is drawn in UTF-8; without a UTF-8 locale in the environment
  // the box characters would come out as question marks.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  InstallHandlers();
  gScreen = newterm(nullptr, stdout, stdin);
  if (!gScreen) {
    if (error) *error = "the terminal type is unknown (TERM)";
    return false;
  }
  set_term(gScreen);
  gCursesActive = 1;
  open_ = true;
  cbreak();  // Ctrl+C still interrupts, through the SIGINT handler
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  for (int i = 0; i < 15; ++i) define_key(kPadSequences[i], kFirstPadKey + i);
  mousemask(BUTTON1_PRESSED, nullptr);
  mouseinterval(0);
  InitColours();
  curs_set(0);
  return true;
}

void TerminalDriver::Close() {
  if (!open_) return;
  open_ = false;
  if (!suspended_) RestoreTerminal();
  suspended_ = false;
  gCursesActive = 0;
  if (gScreen) {
    delscreen(gScreen);
    gScreen = nullptr;
  }
}

void TerminalDriver::Suspend() {
  if (!open_ || suspended_) return;
  suspended_ = true;
  def_prog_mode();
  RestoreTerminal();
}

void TerminalDriver::Resume() {
  if (!open_ || !suspended_) return;
  suspended_ = false;
  reset_prog_mode();
  gCursesActive = 1;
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

void TerminalDriver::Draw() {
  if (!open_ || suspended_) return;
  if (LINES < kScreenRows || COLS < kScreenColumns) {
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
      wchar_t wch[2] = {static_cast<wchar_t>(cell.ch), 0};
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

InputEvent TerminalDriver::NextEvent() {
  if (!open_) return InputEvent::End();
  // Errors in a row mean the terminal is gone even if no signal said so.
  for (int errors = 0; errors < 1000;) {
    InputEvent ev = ReadKey();
    if (ev.kind != InputEvent::Kind::kKey || ev.key.code != 0 || ev.key.ch != 0) return ev;
    ++errors;
  }
  return InputEvent::End();
}

InputEvent TerminalDriver::ReadKey() {
  wint_t wch = 0;
  int rc = wget_wch(stdscr, &wch);
  if (rc == ERR) {
    // No terminal any more (hang-up, closed input): end as the script would.
    return isatty(STDIN_FILENO) ? InputEvent::KeyPress(Key{}) : InputEvent::End();
  }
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
  if (wch == 27) {
    // Alt arrives as ESC followed at once by the key; a lone ESC is Esc.
    wtimeout(stdscr, 25);
    wint_t next = 0;
    int rc2 = wget_wch(stdscr, &next);
    wtimeout(stdscr, -1);
    if (rc2 == ERR) return InputEvent::KeyPress(NamedKey(kKeyEsc));
    Key key;
    if (rc2 == KEY_CODE_YES) {
      key = FromCursesKey(static_cast<int>(next));
    } else if (next == 27) {
      unget_wch(static_cast<wchar_t>(next));
      return InputEvent::KeyPress(NamedKey(kKeyEsc));
    } else {
      key = KeyForChar(static_cast<char32_t>(next));
      key.ch = 0;
    }
    key.alt = true;
    return InputEvent::KeyPress(key);
  }
  return InputEvent::KeyPress(KeyForChar(static_cast<char32_t>(wch)));
}

}  // namespace forms
