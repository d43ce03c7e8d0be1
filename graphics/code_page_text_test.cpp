#include "graphics/code_page_text.h"

#include <gtest/gtest.h>

namespace graphics {
namespace {

TEST(CodePageTextTest, EachCharacterIsItsByteOrOneQuestionMark) {
  struct Case {
    std::string utf8, font;
  };
  const Case cases[] = {
      {"RUN1", "RUN1"},
      {"caf\xC3\xA9", "caf\xE9"},  // Latin-1 letters keep their byte
      {"\xE2\x82\xAC"
       "5",
       "\x80"
       "5"},                               // the euro sign has one in 1252
      {"\xF0\x9F\x98\x80!", "?!"},         // an emoji: one character, one mark
      {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},  // two ideographs
      {"a\xFF"
       "b\xC3",
       "a?b?"},                          // bytes that are not UTF-8, one each
      {"\xED\xA0\x80", "???"},           // a surrogate is three bad bytes
      {"tab\there\x1B[", "tab?here?["},  // controls are no glyphs
  };
  for (const Case& c : cases) EXPECT_EQ(FontText(c.utf8), c.font) << c.utf8;
}

TEST(CodePageTextTest, BytesShowAsTheirCharactersInUtf8) {
  EXPECT_EQ(FontCharacterUtf8('A'), "A");
  EXPECT_EQ(FontCharacterUtf8(0xE9), "\xC3\xA9");
  EXPECT_EQ(FontCharacterUtf8(0x80), "\xE2\x82\xAC");
  for (const unsigned char none : {0x00, 0x1B, 0x7F, 0x81, 0x9D}) {
    EXPECT_EQ(FontCharacterUtf8(none), "") << int{none};
  }
}

}  // namespace
}  // namespace graphics
