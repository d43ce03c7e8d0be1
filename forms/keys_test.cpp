#include "forms/keys.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

// The codes a US keyboard gives for what the terminal delivers: the
// unshifted key, so Shift never changes the code.
TEST(KeysTest, CharactersGiveTheCodeOfTheirUnshiftedKey) {
  struct Case {
    char32_t ch;
    int code;
    bool shift;
  };
  const Case cases[] = {
      {'a', 65, false},  {'A', 65, true}, {'8', 56, false},         {'*', 56, true},
      {'-', 45, false},  {'_', 45, true}, {'.', 46, false},         {'>', 46, true},
      {'\'', 39, false}, {'"', 39, true}, {';', 59, false},         {':', 59, true},
      {'/', 47, false},  {'?', 47, true}, {' ', 32, false},         {',', 44, false},
      {'=', 61, false},  {'+', 61, true}, {'0', 48, false},         {')', 48, true},
      {'\b', 8, false},  {127, 8, false}, {'\t', 9, false},         {'\r', 13, false},
      {'\n', 13, false}, {27, 27, false}, {U'é', kKeyOther, false},
  };
  for (const Case& c : cases) {
    Key k = KeyForChar(c.ch);
    EXPECT_EQ(k.code, c.code) << "U+" << std::hex << static_cast<int>(c.ch);
    EXPECT_EQ(k.shift, c.shift) << "U+" << std::hex << static_cast<int>(c.ch);
  }
  EXPECT_EQ(KeyForChar('\b').ch, 0u) << "Backspace types nothing";
  Key ctrlC = KeyForChar(3);
  EXPECT_EQ(ctrlC.code, 'C');
  EXPECT_TRUE(ctrlC.ctrl);
}

TEST(KeysTest, KeypadKeysHaveCodesOfTheirOwn) {
  EXPECT_EQ(KeypadKey('0').code, 96);
  EXPECT_EQ(KeypadKey('9').code, 105);
  EXPECT_EQ(KeypadKey('9').ch, U'9');
  EXPECT_EQ(KeypadKey('.').code, 110);
  EXPECT_EQ(KeypadKey('-').code, 109);
  EXPECT_EQ(AltKey('c').code, 'C');
  EXPECT_TRUE(AltKey('c').alt);
}

}  // namespace
}  // namespace forms
