#pragma once
// Text from a data file or the command line, made safe to print on a terminal: a control
// character in a title or a token would otherwise move the cursor, clear the screen or retitle
// the window.

#include <string>
#include <string_view>

namespace sys {

// `text` with every control character written visibly: C0 controls and DEL as "\x1B", C1
// controls of UTF-8 text as "\u009B", and bytes that are not UTF-8 as "\xFF". Everything else,
// UTF-8 letters included, is kept as it is, but for the backslash, written "\\" so that no text
// reads as an escape.
std::string Printable(std::string_view text);

}  // namespace sys
