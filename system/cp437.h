#pragma once
// Command lines carry their box-drawing characters as single bytes of code
// page 437, as the DOS console showed them; today's terminals want them in
// their own encoding, nearly always UTF-8.

#include <string>
#include <string_view>

namespace sys {

// How text must be encoded to show correctly on the terminal.
enum class TerminalEncoding {
  kUtf8,   // Unicode terminal: bytes 0x80-0xFF become their UTF-8 characters
  kCp437,  // a terminal that speaks code page 437 itself: bytes pass unchanged
  kAscii,  // anything else: box drawing becomes + - = | #, other high bytes '?'
};

// The terminal's encoding: the program's locale if it has set one, else the
// environment (LC_ALL, LC_CTYPE, LANG, first one set); kAscii when neither says.
TerminalEncoding DetectTerminalEncoding();

// The Unicode code point of a code page 437 byte (0x00-0x7F map to themselves).
char32_t Cp437ToUnicode(unsigned char byte);

// `text` read as code page 437, re-encoded as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

// `text` read as code page 437, made fit for a terminal of `encoding`.
std::string Cp437ToTerminal(std::string_view text, TerminalEncoding encoding);

}  // namespace sys
