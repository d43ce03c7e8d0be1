/*
 * Decodes a designed caption from UTF-8 before walking it, so that accessAt counts characters of
 * the shown text and not bytes.
 */
#include "forms/caption.h"

#include "forms/screen_buffer.h"

namespace forms {

ParsedCaption ParseCaption(std::string_view designed) {
  ParsedCaption c;
  std::u32string raw = DecodeUtf8(designed);
  for (size_t i = 0; i < raw.size(); ++i) {
    // An "&" at the very end has nothing to mark and is shown as it stands.
    if (raw[i] == U'&' && i + 1 < raw.size()) {
      ++i;
      if (raw[i] != U'&' && c.accessAt < 0) {
        c.accessAt = static_cast<int>(c.shown.size());
        char32_t k = raw[i];
        if (k < 128) c.accessKey = static_cast<char>(k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k);
      }
    }
    c.shown += raw[i];
  }
  return c;
}

}  // namespace forms
