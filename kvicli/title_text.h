#pragma once
// The problem title in the data files is code page 437 bytes, as VARDELO's problem screen stores
// what is typed; JSON and the terminal want UTF-8.

#include <string>
#include <string_view>

#include "system/status.h"

namespace kvi {

// The title's bytes read as code page 437, in UTF-8.
std::string TitleToUtf8(std::string_view bytes);

// UTF-8 text as the code page 437 bytes of a title, into `bytes` when it can be stored; else
// sys::Code::kInvalidArgument saying what is wrong ("the character U+20AC is not in code page
// 437", "a single quote would end the title"), `bytes` left as they were.
sys::Status TitleFromUtf8(std::string_view utf8, std::string& bytes);

}  // namespace kvi
