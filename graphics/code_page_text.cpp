/*
 * Converts text between UTF-8 and code page 1252, one character at a time. FontText walks its
 * input with Decode, which finds one sequence, and ByteOf, which looks for that character's byte.
 * FontCharacterUtf8 goes the other way through Unicode. Both directions read the same table, so a
 * changed entry alters both.
 */
#include "graphics/code_page_text.h"

#include <cstdint>

namespace graphics {
namespace {

// Code page 1252 bytes 0x80..0x9F in Unicode (0: unassigned); the other bytes are Latin-1.
constexpr std::uint32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint32_t Unicode(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

// The byte of `code` in code page 1252; 0 when it has none.
unsigned char ByteOf(std::uint32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<unsigned char>(code);
  if (code >= 0xA0 && code <= 0xFF) return static_cast<unsigned char>(code);
  // The zero test keeps U+0000 from matching an unassigned slot; without it a NUL would come out
  // as byte 0x81.
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == code) return static_cast<unsigned char>(0x80 + i);
  }
  return 0;
}

// The length of the well-formed UTF-8 sequence at `i` and its code point; 0 when there is none.
size_t Decode(std::string_view text, size_t i, std::uint32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 only codes past
  // U+10FFFF.
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // The shift keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // A code below the smallest for its length is overlong, such as E0 80 80 for U+0000.
  const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string FontText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    std::uint32_t code = 0;
    const size_t length = Decode(text, i, code);
    const unsigned char byte = length > 0 ? ByteOf(code) : 0;
    out += byte != 0 ? static_cast<char>(byte) : '?';
    i += length > 0 ? length : 1;
  }
  return out;
}

std::string FontCharacterUtf8(unsigned char byte) {
  const std::uint32_t code = Unicode(byte);
  if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code == 0) return {};
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // Three bytes are enough, as no table entry exceeds 0xFFFF: byte 0x80 becomes U+20AC, then E2
    // 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace graphics
