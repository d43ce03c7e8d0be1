#include "system/printable_text.h"

#include <gtest/gtest.h>

namespace sys {
namespace {

TEST(PrintableText, WritesControlCharactersVisiblyAndKeepsTheRest) {
  struct Case {
    std::string text, printed;
  };
  const Case cases[] = {
      {"TESTCELA.KVI", "TESTCELA.KVI"},
      {"", ""},
      {"\x1B]0;PWNED\x07\x1B[2J", "\\x1B]0;PWNED\\x07\\x1B[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
      {"del\x7F", "del\\x7F"},
      {"\x1F \x20~", "\\x1F  ~"},
      // A backslash is doubled, so a title holding "\x07" reads apart from a BEL.
      {"C:\\RUNS \\x07", "C:\\\\RUNS \\\\x07"},
      // UTF-8 letters and symbols stay; C1 controls in UTF-8 do not.
      {"caf\xC3\xA9 \xE2\x8C\x82 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x8C\x82 \xF0\x9F\x98\x80"},
      {"\xC2\x9B"
       "2J \xC2\x85 \xC2\xA0",
       "\\u009B2J \\u0085 \xC2\xA0"},
      // Bytes that are not UTF-8, a raw 8-bit CSI among them, are written as bytes.
      {"\x9B"
       "2J",
       "\\x9B2J"},
      {"\xFF\xC3", "\\xFF\\xC3"},
      {"\xC0\x9B", "\\xC0\\x9B"},           // an overlong form of a C1 control
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {"\xE2\x8C", "\\xE2\\x8C"},           // cut off
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.printed) << c.printed;
}

}  // namespace
}  // namespace sys
