/*
 * Turns the bytes of one key press into what it means at a wait. The two functions share no state:
 * the second tells a reader when a sequence is whole, and the first must be given it only then.
 */
#include "graphics/wait_keys.h"

namespace graphics {

WaitKey DecodeWaitKey(std::string_view bytes) {
  struct Binding {
    std::string_view bytes;
    WaitKey key;
  };
  static constexpr Binding kBindings[] = {
      {"\r", WaitKey::kOn},       {"\n", WaitKey::kOn},        {" ", WaitKey::kOn},
      {"\x1b[C", WaitKey::kOn},   {"\x1bOC", WaitKey::kOn},    {"\x1b[6~", WaitKey::kOn},
      {"\x1b[D", WaitKey::kBack}, {"\x1bOD", WaitKey::kBack},  {"\x1b[5~", WaitKey::kBack},
      {"\x7f", WaitKey::kBack},   {"\x08", WaitKey::kBack},    {"\x1b[H", WaitKey::kHome},
      {"\x1bOH", WaitKey::kHome}, {"\x1b[1~", WaitKey::kHome}, {"\x1b[7~", WaitKey::kHome},
      {"q", WaitKey::kQuit},      {"Q", WaitKey::kQuit},       {"\x1b", WaitKey::kQuit},
  };
  // The whole string must match: a bare Esc means quit, so an arrow key cut after its first byte
  // would quit.
  for (const Binding& b : kBindings) {
    if (b.bytes == bytes) return b.key;
  }
  return WaitKey::kNone;
}

bool EscapeSequenceComplete(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  if (bytes[1] == 'O') return bytes.size() >= 3;  // SS3: one final byte
  if (bytes[1] != '[') return true;               // Alt and a key: two bytes
  // '[' itself lies in the final-byte range below.
  if (bytes.size() < 3) return false;
  const unsigned char last = static_cast<unsigned char>(bytes.back());
  return last >= 0x40 && last <= 0x7e;
}

}  // namespace graphics
