#include "system/printable_text.h"

#include <cstdio>

namespace sys {
namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char code[8];
  std::snprintf(code, sizeof code, format, value);
  out += code;
}

// The length of the well-formed UTF-8 sequence at `i` whose lead byte is 0x80 or above; 0 when
// it is not one (a stray continuation byte, an overlong form, a surrogate, a cut-off sequence).
size_t SequenceLength(std::string_view text, size_t i, unsigned& codePoint) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (length == 0 || i + length > text.size()) return 0;
  codePoint = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const unsigned smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (codePoint < smallest || codePoint > 0x10FFFF) return 0;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        AppendEscape(out, "\\x%02X", byte);
      } else if (byte == '\\') {
        out += "\\\\";  // so that a backslash in the text never reads as an escape
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    unsigned codePoint = 0;
    const size_t length = SequenceLength(text, i, codePoint);
    if (length == 0) {
      AppendEscape(out, "\\x%02X", byte);
      ++i;
    } else if (codePoint <= 0x9F) {
      AppendEscape(out, "\\u%04X", codePoint);
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace sys
