/*
 * Converts problem titles between code page 437 bytes and UTF-8. The way in decodes one code point
 * at a time, refuses what would break the title, and looks up the byte for the rest.
 */
#include "kvicli/title_text.h"

#include <cstdio>

#include "system/cp437.h"

namespace kvi {
namespace {

// The next code point of `text` from `i` (moved past it); -1 for a malformed sequence.
long NextCodePoint(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0 || lead > 0xF4) return -1;
  // The mask drops the length bits of the lead byte: for C3 A9, more is 1, C3 & 1F is 3, and (3 <<
  // 6) | 29 gives E9, in hex.
  long cp = lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= text.size()) return -1;
    const auto next = static_cast<unsigned char>(text[i++]);
    if ((next & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (next & 0x3F);
  }
  return cp;
}

sys::Status Refused(std::string why) {
  return sys::Status::Failure(sys::Code::kInvalidArgument, std::move(why));
}

}  // namespace

std::string TitleToUtf8(std::string_view bytes) { return sys::Cp437ToUtf8(bytes); }

sys::Status TitleFromUtf8(std::string_view utf8, std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const long cp = NextCodePoint(utf8, i);
    if (cp < 0) return Refused("the text is not UTF-8");
    if (cp == '\'') return Refused("a single quote would end the title");
    if (cp == '\r' || cp == '\n') return Refused("a line end would end the title");
    int byte = cp < 0x80 ? static_cast<int>(cp) : -1;
    // ASCII keeps its value; other characters are searched among the upper 128 bytes by converting
    // each back, so both directions use the same table.
    for (int b = 0x80; byte < 0 && b <= 0xFF; ++b) {
      if (sys::Cp437ToUnicode(static_cast<unsigned char>(b)) == static_cast<char32_t>(cp)) byte = b;
    }
    if (byte < 0) {
      char code[24];
      std::snprintf(code, sizeof code, "U+%04lX", cp);
      return Refused(std::string("the character ") + code + " is not in code page 437");
    }
    out += static_cast<char>(byte);
  }
  // Assigned only after the last character passed, which leaves the caller's bytes alone on a
  // refusal.
  bytes = std::move(out);
  return sys::Status::Ok();
}

}  // namespace kvi
