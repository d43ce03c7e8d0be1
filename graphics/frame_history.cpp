#include "graphics/frame_history.h"

namespace graphics {

// Each run is one byte, the palette index in the high nibble and the run
// length minus one in the low nibble; a low nibble of 15 is followed by the
// rest of the length (length - 16) as a base-128 varint.
std::string EncodeFrameRuns(const Framebuffer& frame) {
  std::string code;
  const auto& p = frame.pixels;
  for (std::size_t i = 0; i < p.size();) {
    std::size_t j = i + 1;
    while (j < p.size() && p[j] == p[i]) ++j;
    std::size_t length = j - i;
    std::uint8_t value = p[i] & 0x0F;
    if (length <= 15) {
      code += static_cast<char>(value << 4 | (length - 1));
    } else {
      code += static_cast<char>(value << 4 | 15);
      for (std::size_t rest = length - 16;; rest >>= 7) {
        if (rest < 0x80) {
          code += static_cast<char>(rest);
          break;
        }
        code += static_cast<char>(0x80 | (rest & 0x7F));
      }
    }
    i = j;
  }
  return code;
}

bool DecodeFrameRuns(const std::string& code, Framebuffer& frame) {
  std::size_t size = frame.pixels.size(), at = 0;
  for (std::size_t i = 0; i < code.size();) {
    auto head = static_cast<std::uint8_t>(code[i++]);
    std::size_t length = (head & 0x0F) + 1;
    if ((head & 0x0F) == 15) {
      std::size_t rest = 0;
      for (int shift = 0;; shift += 7) {
        if (i >= code.size() || shift > 35) {
          frame.pixels.clear();
          return false;
        }
        auto b = static_cast<std::uint8_t>(code[i++]);
        rest |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
      }
      length = 16 + rest;
    }
    if (length > size - at) {
      frame.pixels.clear();
      return false;
    }
    std::fill_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(at), length, head >> 4);
    at += length;
  }
  if (at != size) {
    frame.pixels.clear();
    return false;
  }
  return true;
}

}  // namespace graphics
