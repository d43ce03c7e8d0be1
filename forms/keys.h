#pragma once
// Key codes and key presses as the screens see them. A key code names the
// key, not the character: a printable key has the code of its unshifted
// character on a US keyboard (letters: the capital), so Shift never changes it.

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// Codes of the keys that are not printable characters, and a few printable
// ones the screens test for by name.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyCtrl = 17;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyPad0 = 96;  // keypad digits 96..105 with Num Lock on
inline constexpr int kKeyPadMultiply = 106;
inline constexpr int kKeyPadAdd = 107;
inline constexpr int kKeyPadSubtract = 109;
inline constexpr int kKeyPadDecimal = 110;
inline constexpr int kKeyPadDivide = 111;
inline constexpr int kKeyF1 = 112;     // F1..F12 are 112..123
inline constexpr int kKeyOther = 231;  // a character no key of a US keyboard types

// One key press: the key's code and, for a printable key, the character it
// typed (0 for editing, movement and function keys, and for Alt or Ctrl chords).
struct Key {
  int code = 0;
  char32_t ch = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  bool operator==(const Key&) const = default;
};

// The key press that types `ch` on a US keyboard: its code, Shift when the
// character needs it. Control characters give Backspace, Tab, Enter, Esc or a
// Ctrl chord; characters beyond ASCII type themselves with code kKeyOther.
Key KeyForChar(char32_t ch);

// A key without a character (Enter, arrows, F1): `code` with the given modifiers.
Key NamedKey(int code, bool shift = false);

// Alt with the letter or digit `ch` (the access-key chord).
Key AltKey(char ch);

// A keypad key with Num Lock on: digit 0..9, or one of ".+-*/". Code 96..111,
// the character it types.
Key KeypadKey(char ch);

// What the characters after an ESC make when they start a control sequence
// (CSI "[" or SS3 "O"), as VT and xterm terminals send them: kMore while the
// sequence is still incomplete; kKey once complete, with the key (code 0 for
// a sequence that names no key of ours, which is dropped whole); kClick for
// an X10 mouse report of the left button; kNone when `s` starts no sequence.
struct SequenceDecoding {
  enum class State { kNone, kMore, kKey, kClick };
  State state = State::kNone;
  Key key;
  int row = 0, col = 0;
};
SequenceDecoding DecodeSequence(std::u32string_view s);

// Readable name for test failures: "65 'a'", "9 shift".
std::string DescribeKey(const Key& key);

}  // namespace forms
