#pragma once
// A caption as designed ("&Main Menu") split once into what is shown and its
// access key: "&" marks the next character as the key, "&&" shows one "&".

#include <string>
#include <string_view>

namespace forms {

struct ParsedCaption {
  std::u32string shown;  // the caption without its markers
  int accessAt = -1;     // index in `shown` of the access key, -1 when none
  char accessKey = 0;    // that character upper-cased when it is ASCII, else 0
};

ParsedCaption ParseCaption(std::string_view designed);

}  // namespace forms
