/*
 * Checks key decoding and the end of escape sequences, each with a table of byte strings and
 * expected results run through one loop. The two tables belong together: a reader collects bytes
 * until the second function is satisfied, then decodes them with the first.
 */
#include "graphics/wait_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace graphics {
namespace {

TEST(WaitKeysTest, KeysAndTheirSequences) {
  struct Case {
    std::string bytes;
    WaitKey key;
  };
  const Case cases[] = {
      {"\r", WaitKey::kOn},       {"\n", WaitKey::kOn},        {" ", WaitKey::kOn},
      {"\x1b[C", WaitKey::kOn},   {"\x1bOC", WaitKey::kOn},    {"\x1b[6~", WaitKey::kOn},
      {"\x1b[D", WaitKey::kBack}, {"\x1bOD", WaitKey::kBack},  {"\x1b[5~", WaitKey::kBack},
      {"\x7f", WaitKey::kBack},   {"\x08", WaitKey::kBack},    {"\x1b[H", WaitKey::kHome},
      {"\x1bOH", WaitKey::kHome}, {"\x1b[1~", WaitKey::kHome}, {"\x1b[7~", WaitKey::kHome},
      {"q", WaitKey::kQuit},      {"Q", WaitKey::kQuit},       {"\x1b", WaitKey::kQuit},
      {"x", WaitKey::kNone},      {"\x1b[A", WaitKey::kNone},  {"\x1b[1;5D", WaitKey::kNone},
      {"", WaitKey::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeWaitKey(c.bytes), c.key) << c.bytes.size();
}

TEST(WaitKeysTest, WhereAnEscapeSequenceEnds) {
  struct Case {
    std::string bytes;
    bool complete;
  };
  const Case cases[] = {{"\x1b", false},    {"\x1b[", false}, {"\x1b[5", false},
                        {"\x1b[5~", true},  {"\x1b[D", true}, {"\x1bO", false},
                        {"\x1bOH", true},   {"\x1bq", true},  {"\x1b[1;5", false},
                        {"\x1b[1;5D", true}};
  for (const Case& c : cases) {
    // The message leaves out the leading Esc, so a failure prints no live escape sequence. Each
    // case needs at least one byte, as substr(1) throws on an empty string.
    EXPECT_EQ(EscapeSequenceComplete(c.bytes), c.complete) << c.bytes.substr(1);
  }
}

}  // namespace
}  // namespace graphics
