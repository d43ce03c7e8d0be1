/*
 * Checks how single characters, keypad characters and terminal escape sequences become key
 * presses. The first and third tests walk tables of input and expected key, putting the input in
 * the failure message; the others assert single cases. Sequences are passed as the text after the
 * ESC, and the result's state is compared as well as its key, because a dropped sequence and an
 * ordinary key share the state kKey. No test keeps state between calls.
 */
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
    // The cast prints the code point as a number, since C++20 streams refuse a char32_t.
    EXPECT_EQ(k.code, c.code) << "U+" << std::hex << static_cast<int>(c.ch);
    EXPECT_EQ(k.shift, c.shift) << "U+" << std::hex << static_cast<int>(c.ch);
  }
  EXPECT_EQ(KeyForChar('\b').ch, 0u) << "Backspace types nothing";
  // Codes 1 to 26 count from 'A', so 3 gives 'A' + 3 - 1 = 'C' with ctrl set.
  Key ctrlC = KeyForChar(3);
  EXPECT_EQ(ctrlC.code, 'C');
  EXPECT_TRUE(ctrlC.ctrl);
}

TEST(KeysTest, KeypadKeysHaveCodesOfTheirOwn) {
  EXPECT_EQ(KeypadKey('0').code, 96);
  // The digit is added to the keypad base: 96 + 9 = 105, whereas the '9' of the main row has code
  // 57.
  EXPECT_EQ(KeypadKey('9').code, 105);
  EXPECT_EQ(KeypadKey('9').ch, U'9');
  EXPECT_EQ(KeypadKey('.').code, 110);
  EXPECT_EQ(KeypadKey('-').code, 109);
  EXPECT_EQ(AltKey('c').code, 'C');
  EXPECT_TRUE(AltKey('c').alt);
}

// The sequences VT and xterm terminals send, decoded whatever terminfo says;
// anything else complete is one dropped key, never typed characters.
TEST(KeysTest, ControlSequencesGiveTheirKeys) {
  // NamedKey can set only Shift, so the other two flags are added here. They mirror the sequence's
  // second number less one, read as bits: 5 leaves 4, Ctrl; 3 leaves 2, Alt; 8 leaves 7, all
  // three.
  auto mods = [](int code, bool shift, bool alt, bool ctrl) {
    Key k = NamedKey(code, shift);
    k.alt = alt;
    k.ctrl = ctrl;
    return k;
  };
  struct Case {
    std::u32string afterEsc;
    Key key;
  };
  // In "[24;2~" the 24 gives kKeyF1 + 10 + 24 - 23, which is F12, and the 2 leaves bit 1, Shift.
  // Among the dropped rows, "[?1;2c" and "[<0;10;5M" fail on a first parameter character above
  // '9', and "[2 q" on the space before its final letter.
  const Case cases[] = {
      {U"[1~", NamedKey(kKeyHome)},
      {U"[4~", NamedKey(kKeyEnd)},
      {U"[7~", NamedKey(kKeyHome)},
      {U"[8~", NamedKey(kKeyEnd)},
      {U"[H", NamedKey(kKeyHome)},
      {U"[F", NamedKey(kKeyEnd)},
      {U"OH", NamedKey(kKeyHome)},
      {U"OF", NamedKey(kKeyEnd)},
      {U"[2~", NamedKey(kKeyInsert)},
      {U"[3~", NamedKey(kKeyDelete)},
      {U"[5~", NamedKey(kKeyPageUp)},
      {U"[6~", NamedKey(kKeyPageDown)},
      {U"[A", NamedKey(kKeyUp)},
      {U"OB", NamedKey(kKeyDown)},
      {U"[1;2C", NamedKey(kKeyRight, true)},
      {U"[1;5D", mods(kKeyLeft, false, false, true)},
      {U"[1;3A", mods(kKeyUp, false, true, false)},
      {U"[1;8B", mods(kKeyDown, true, true, true)},
      {U"[3;5~", mods(kKeyDelete, false, false, true)},
      {U"OP", NamedKey(kKeyF1)},
      {U"OS", NamedKey(kKeyF1 + 3)},
      {U"[1;2P", NamedKey(kKeyF1, true)},
      {U"[11~", NamedKey(kKeyF1)},
      {U"[15~", NamedKey(kKeyF1 + 4)},
      {U"[17~", NamedKey(kKeyF1 + 5)},
      {U"[21~", NamedKey(kKeyF1 + 9)},
      {U"[23~", NamedKey(kKeyF1 + 10)},
      {U"[24;2~", NamedKey(kKeyF1 + 11, true)},
      {U"[[A", NamedKey(kKeyF1)},
      {U"[[E", NamedKey(kKeyF1 + 4)},
      {U"[Z", NamedKey(kKeyTab, true)},
      {U"Op", KeypadKey('0')},
      {U"Ox", KeypadKey('8')},
      {U"On", KeypadKey('.')},
      {U"OM", NamedKey(kKeyEnter)},
      // Complete, but no key of ours: dropped whole.
      {U"[99~", Key{}},
      {U"[200~", Key{}},
      {U"[?1;2c", Key{}},
      {U"[<0;10;5M", Key{}},
      {U"[2 q", Key{}},
      {U"[1;5X", Key{}},
      {U"OZ", Key{}},
  };
  for (const Case& c : cases) {
    // Narrowing each character is lossless because the table's sequences are plain ASCII.
    std::string shown(c.afterEsc.begin(), c.afterEsc.end());
    SequenceDecoding d = DecodeSequence(c.afterEsc);
    EXPECT_EQ(d.state, SequenceDecoding::State::kKey) << shown;
    // Key equality covers the character and all modifiers, so a dropped sequence must also leave
    // ch at 0.
    EXPECT_EQ(d.key, c.key) << shown << ": " << DescribeKey(d.key) << " instead of "
                            << DescribeKey(c.key);
    // Every shorter start of it asks for more.
    for (size_t n = 1; n < c.afterEsc.size(); ++n)
      EXPECT_EQ(DecodeSequence(c.afterEsc.substr(0, n)).state, SequenceDecoding::State::kMore)
          << shown << " cut to " << n;
  }
}

TEST(KeysTest, WhatIsNoSequenceOrBrokenOff) {
  EXPECT_EQ(DecodeSequence(U"a").state, SequenceDecoding::State::kNone) << "Alt+A";
  EXPECT_EQ(DecodeSequence(U"").state, SequenceDecoding::State::kNone);
  // The byte 1 cannot end a sequence, so the decoder answers with an empty key instead of asking
  // for more.
  SequenceDecoding broken = DecodeSequence(U"[1\x01");
  EXPECT_EQ(broken.state, SequenceDecoding::State::kKey);
  EXPECT_EQ(broken.key, Key{});
  // The X10 mouse report carries three bytes after its final M.
  SequenceDecoding click = DecodeSequence(U"[M !+");
  // Space is 32, so the button is 0, the left one. Positions drop 33 to count from zero: '!' is 33
  // and gives column 0, '+' is 43 and gives row 10.
  EXPECT_EQ(click.state, SequenceDecoding::State::kClick);
  EXPECT_EQ(click.col, 0);
  EXPECT_EQ(click.row, 10);
  EXPECT_EQ(DecodeSequence(U"[M !").state, SequenceDecoding::State::kMore);
  // '#' is 35, so the button value is 3 and the whole report becomes an empty key.
  EXPECT_EQ(DecodeSequence(U"[M#!+").key, Key{}) << "a release is no click";
}

}  // namespace
}  // namespace forms
