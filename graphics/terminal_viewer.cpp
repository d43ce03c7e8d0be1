// The frame viewer: the keys at a wait, going back through the pictures shown.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "graphics/terminal_device_state.h"
#include "graphics/terminal_settings.h"
#include "graphics/wait_keys.h"

namespace graphics {
namespace {

// One key's bytes from the terminal; false when the input has ended. A lone
// Esc is told from the start of a sequence by the pause after it.
bool ReadKey(std::string& bytes) {
  bytes.clear();
  for (;;) {
    char c;
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return !bytes.empty();
    // Ctrl-D ends the input, as it did while a line was read.
    if (c == '\x04' && bytes.empty()) return false;
    bytes += c;
    if (bytes[0] != '\x1b' || EscapeSequenceComplete(bytes) || bytes.size() >= 16) return true;
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) return true;
  }
}

}  // namespace

UserAnswer TerminalDevice::AwaitUser() {
  State& s = *state_;
  if (!s.entered || !isatty(STDIN_FILENO) || s.history.Size() == 0) return UserAnswer::kReadLine;
  struct termios before;
  const bool saved = tcgetattr(STDIN_FILENO, &before) == 0;
  struct termios keys = before;
  keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  auto keysMode = [&] {
    if (saved) tcsetattr(STDIN_FILENO, TCSANOW, &keys);
  };
  std::size_t back = 0;  // pictures before the newest now shown
  auto showStored = [&](std::size_t at) {
    Framebuffer picture;
    ShownTexts shown;
    if (!s.history.Get(at, picture, &shown)) return;
    back = at;
    Show(picture, shown.texts);
    keysMode();  // showing sets the terminal's quiet line mode again
  };
  keysMode();
  UserAnswer answer = UserAnswer::kGoOn;
  for (bool waiting = true; waiting;) {
    std::string bytes;
    if (!ReadKey(bytes)) {
      answer = UserAnswer::kEnded;
      break;
    }
    switch (DecodeWaitKey(bytes)) {
      case WaitKey::kOn:
        if (back == 0) {
          waiting = false;
        } else {
          showStored(back - 1);
        }
        break;
      case WaitKey::kBack:
        if (back + 1 < s.history.Size()) showStored(back + 1);
        break;
      case WaitKey::kHome: {
        const int plot = s.history.ExtraAt(0)->plot;
        std::size_t first = back;
        for (std::size_t i = 0; i < s.history.Size(); ++i) {
          if (s.history.ExtraAt(i)->plot == plot) first = i;
        }
        if (first != back) showStored(first);
        break;
      }
      case WaitKey::kQuit:
        answer = UserAnswer::kQuit;
        waiting = false;
        break;
      case WaitKey::kNone:
        break;
    }
  }
  if (saved) tcsetattr(STDIN_FILENO, TCSANOW, &before);
  return answer;
}

}  // namespace graphics
