#pragma once
// The terminal's own state while SKETRAN shows pictures in it: the alternate
// screen, the line settings (no echo into a picture) and the picture last
// shown, restored or drawn again by the terminal guard on every way out,
// after Ctrl+Z and on a resize. There is one terminal, so this is global.

#include <cstddef>
#include <string>

namespace graphics {

// Writes all of `data` to `fd`, as far as it goes (async-signal-safe).
void WriteAll(int fd, const char* data, std::size_t size);
// The same to standard output.
void WriteAll(const char* data, std::size_t size);
void WriteAll(const std::string& s);

// A terminal that takes escape codes: not a pipe, not TERM=dumb. `why` says
// what it is otherwise.
bool TakesEscapeCodes(std::string& why);

// Takes the terminal: its settings saved for every way out, the alternate
// screen entered and the terminal guard holding it.
void TakeTerminal();
// Gives it back: the guard restores the screen and the settings.
void ReleaseTerminal();
// Writes `screen` (a whole picture) and keeps it for a redraw; from the
// first picture on, Return no longer echoes into it.
void WriteShownPicture(std::string screen);

}  // namespace graphics
