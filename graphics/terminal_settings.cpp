#include "graphics/terminal_settings.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "tty/terminal_guard.h"

namespace graphics {

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void WriteAll(const char* data, size_t size) { WriteAll(STDOUT_FILENO, data, size); }
void WriteAll(const std::string& s) { WriteAll(s.data(), s.size()); }

namespace {

// Written on every way out: leave the alternate screen, show the cursor.
constexpr char kRestore[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char kEnter[] = "\x1b[?1049h\x1b[2J\x1b[H";

// The one terminal in graphics mode, for the exit and signal paths, which
// must restore it (and after Ctrl+Z take it again) without help from the
// program: everything here is async-signal-safe.
struct termios gSavedTermios;
struct termios gQuietTermios;
bool gTermiosSaved = false;
volatile sig_atomic_t gQuiet = 0;  // a picture is up: Return must not echo into it

// The picture last shown, as the bytes that draw it, for a redraw after
// Ctrl+Z or a resize. Two buffers: the program fills one while a signal may
// be reading the other.
std::string gPicture[2];
volatile sig_atomic_t gShown = -1;
// Set while the program itself writes a picture: a redraw then would cut
// into its escape sequences (the next picture has the new size anyway).
volatile sig_atomic_t gWriting = 0;

void WritePicture() {
  const int shown = gShown;
  if (shown >= 0) WriteAll(gPicture[shown].data(), gPicture[shown].size());
}

void RestoreHook() {
  WriteAll(kRestore, sizeof kRestore - 1);
  if (gTermiosSaved) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
}

void ReenterHook() {
  WriteAll(kEnter, sizeof kEnter - 1);
  if (gQuiet) tcsetattr(STDIN_FILENO, TCSANOW, &gQuietTermios);
  WritePicture();
}

void RedrawHook() {
  constexpr char kClear[] = "\x1b[2J";
  if (gShown < 0 || gWriting) return;
  WriteAll(kClear, sizeof kClear - 1);
  WritePicture();
}

}  // namespace

bool TakesEscapeCodes(std::string& why) {
  if (!isatty(STDOUT_FILENO)) {
    why = "standard output is not a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term || std::strcmp(term, "dumb") == 0 || std::strncmp(term, "dumb-", 5) == 0) {
    why = std::string("the terminal (TERM=") + (term ? term : "") + ") cannot show pictures";
    return false;
  }
  return true;
}

void TakeTerminal() {
  tty::Guard({RestoreHook, ReenterHook, RedrawHook}, {});
  gTermiosSaved = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &gSavedTermios) == 0;
  if (gTermiosSaved) {
    gQuietTermios = gSavedTermios;
    gQuietTermios.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  }
  gQuiet = 0;
  gShown = -1;
  // Until the first picture the screen is text: a question asked there (the
  // font directory) shows the cursor and what the user types.
  WriteAll(kEnter, sizeof kEnter - 1);
  tty::SetHeld(true);
}

void ReleaseTerminal() {
  tty::Release();
  gTermiosSaved = false;
  gQuiet = 0;
  gShown = -1;
}

void WriteShownPicture(std::string screen) {
  if (gTermiosSaved) {
    // From the first picture on, Return must not echo a line feed into it.
    tcsetattr(STDIN_FILENO, TCSANOW, &gQuietTermios);
    gQuiet = 1;
  }
  const int spare = gShown == 0 ? 1 : 0;
  gPicture[spare] = std::move(screen);
  gShown = spare;
  gWriting = 1;
  WriteAll(gPicture[spare]);
  gWriting = 0;
}

}  // namespace graphics
