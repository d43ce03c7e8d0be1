#pragma once
// The fonts' character set: Windows bitmap fonts hold code page 1252, one byte a character, and
// texts are drawn byte by byte. Names from the file system come in UTF-8.

#include <string>
#include <string_view>

namespace graphics {

// UTF-8 `text` in code page 1252: each character the code page has as its byte; each other
// character, and each byte that is not UTF-8, as one '?'.
std::string FontText(std::string_view text);

// The character code page 1252 byte `byte` stands for, in UTF-8; "" for a control character or
// an unassigned byte.
std::string FontCharacterUtf8(unsigned char byte);

}  // namespace graphics
