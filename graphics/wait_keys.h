#pragma once
// The keys a viewer answers a wait with, from the bytes a terminal sends.

#include <string_view>

namespace graphics {

enum class WaitKey { kNone, kOn, kBack, kHome, kQuit };

// One key's bytes: a single byte, or an escape sequence (CSI or SS3) whole.
// Keys that mean nothing at a wait give kNone.
WaitKey DecodeWaitKey(std::string_view bytes);

// True when `bytes` (starting with Esc) holds a whole escape sequence, so
// that the reader knows when to stop.
bool EscapeSequenceComplete(std::string_view bytes);

}  // namespace graphics
