#include "forms/keys.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace forms {
namespace {

// Shifted character -> its unshifted key on a US keyboard.
constexpr const char* kShifted = "!@#$%^&*()_+{}|:\"<>?~";
constexpr const char* kUnshifted = "1234567890-=[]\\;',./`";

// Unshifted punctuation -> key code. The screens' filter codes fix the ones
// that matter (- 45, . 46, ' 39, ; 59, / 47, , 44, = 61); the rest take codes
// no filter accepts and no other key uses.
int PunctuationCode(char c) {
  switch (c) {
    case '-':
      return 45;
    case '.':
      return 46;
    case '\'':
      return 39;
    case ';':
      return 59;
    case '/':
      return 47;
    case ',':
      return 44;
    case '=':
      return 61;
    case '[':
      return 219;
    case ']':
      return 221;
    case '\\':
      return 220;
    case '`':
      return 192;
    default:
      return 0;
  }
}

}  // namespace

Key KeyForChar(char32_t ch) {
  Key key;
  if (ch == '\b' || ch == 127) return NamedKey(kKeyBackspace);
  if (ch == '\t') return NamedKey(kKeyTab);
  if (ch == '\r' || ch == '\n') return NamedKey(kKeyEnter);
  if (ch == 27) return NamedKey(kKeyEsc);
  if (ch >= 1 && ch <= 26) {  // Ctrl+letter
    key.code = 'A' + static_cast<int>(ch) - 1;
    key.ctrl = true;
    return key;
  }
  key.ch = ch;
  if (ch >= 128 || ch == 0) {  // no key of a US keyboard types it
    key.code = ch ? kKeyOther : 0;
    return key;
  }
  char c = static_cast<char>(ch);
  if (c == ' ') {
    key.code = kKeySpace;
  } else if (std::isdigit(static_cast<unsigned char>(c))) {
    key.code = c;
  } else if (std::isalpha(static_cast<unsigned char>(c))) {
    key.code = std::toupper(static_cast<unsigned char>(c));
    key.shift = std::isupper(static_cast<unsigned char>(c));
  } else if (const char* p = std::strchr(kShifted, c)) {
    char base = kUnshifted[p - kShifted];
    key.code = std::isdigit(static_cast<unsigned char>(base)) ? base : PunctuationCode(base);
    key.shift = true;
  } else {
    key.code = PunctuationCode(c);
  }
  return key;
}

Key NamedKey(int code, bool shift) {
  Key key;
  key.code = code;
  key.shift = shift;
  return key;
}

Key AltKey(char ch) {
  Key key;
  key.code = std::toupper(static_cast<unsigned char>(ch));
  key.alt = true;
  return key;
}

Key KeypadKey(char ch) {
  Key key;
  key.ch = static_cast<unsigned char>(ch);
  if (ch >= '0' && ch <= '9') {
    key.code = kKeyPad0 + (ch - '0');
  } else {
    switch (ch) {
      case '*':
        key.code = kKeyPadMultiply;
        break;
      case '+':
        key.code = kKeyPadAdd;
        break;
      case '-':
        key.code = kKeyPadSubtract;
        break;
      case '.':
        key.code = kKeyPadDecimal;
        break;
      case '/':
        key.code = kKeyPadDivide;
        break;
      default:
        key.ch = 0;
        break;
    }
  }
  return key;
}

std::string DescribeKey(const Key& key) {
  std::string s = std::to_string(key.code);
  if (key.ch >= 32 && key.ch < 127) s += std::string(" '") + static_cast<char>(key.ch) + "'";
  if (key.shift) s += " shift";
  if (key.ctrl) s += " ctrl";
  if (key.alt) s += " alt";
  return s;
}

}  // namespace forms

namespace forms {
namespace {

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4).
Key WithModifiers(int code, int modifier) {
  Key key = NamedKey(code);
  const int bits = modifier > 1 ? modifier - 1 : 0;
  key.shift = bits & 1;
  key.alt = bits & 2;
  key.ctrl = bits & 4;
  return key;
}

// The key of a final character of CSI or SS3 without a number: arrows,
// Home, End, F1..F4, Shift+Tab.
int FinalKey(char32_t c) {
  switch (c) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return kKeyF1 + static_cast<int>(c - 'P');
    default:
      return 0;
  }
}

// The key of "CSI n ~" (VT220 editing keypad and function keys).
int TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kKeyHome;
    case 2:
      return kKeyInsert;
    case 3:
      return kKeyDelete;
    case 4:
    case 8:
      return kKeyEnd;
    case 5:
      return kKeyPageUp;
    case 6:
      return kKeyPageDown;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return kKeyF1 + n - 11;       // F1..F5
  if (n >= 17 && n <= 21) return kKeyF1 + 5 + n - 17;   // F6..F10
  if (n == 23 || n == 24) return kKeyF1 + 10 + n - 23;  // F11, F12
  return 0;
}

// The numbers of a parameter string "1;5": missing ones are 0.
std::vector<int> Parameters(std::u32string_view p) {
  std::vector<int> numbers(1, 0);
  for (char32_t c : p) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 10000) {
      numbers.back() = numbers.back() * 10 + static_cast<int>(c - '0');
    }
  }
  return numbers;
}

SequenceDecoding Decoded(Key key) {
  SequenceDecoding d;
  d.state = SequenceDecoding::State::kKey;
  d.key = key;
  return d;
}

SequenceDecoding More() {
  SequenceDecoding d;
  d.state = SequenceDecoding::State::kMore;
  return d;
}

// SS3: one final character, in some terminals after a modifier digit.
SequenceDecoding DecodeSs3(std::u32string_view s) {
  size_t i = 1;
  int modifier = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') modifier = modifier * 10 + (s[i++] - '0');
  if (i >= s.size()) return More();
  const char32_t c = s[i];
  if (int code = FinalKey(c)) return Decoded(WithModifiers(code, modifier));
  static constexpr std::u32string_view kPad = U"pqrstuvwxyjkmno";
  static constexpr const char* kPadChars = "0123456789*+-./";
  if (size_t at = kPad.find(c); at != std::u32string_view::npos)
    return Decoded(KeypadKey(kPadChars[at]));
  if (c == 'M') return Decoded(NamedKey(kKeyEnter));
  return Decoded(Key{});
}

SequenceDecoding DecodeCsi(std::u32string_view s) {
  if (s.size() >= 2 && s[1] == '[') {  // the Linux console's F1..F5: CSI [ A..E
    if (s.size() < 3) return More();
    if (s[2] >= 'A' && s[2] <= 'E') return Decoded(NamedKey(kKeyF1 + static_cast<int>(s[2] - 'A')));
    return Decoded(Key{});
  }
  // Parameter bytes, intermediate bytes, one final byte.
  size_t i = 1;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  const std::u32string_view parameters = s.substr(1, i - 1);
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i >= s.size()) return More();
  const char32_t final = s[i];
  if (final < 0x40 || final > 0x7E) return Decoded(Key{});  // broken off: dropped
  const bool plain = i == 1 + parameters.size();
  if (final == 'M' && parameters.empty() && plain) {
    // X10 mouse report: button, column and row, each plus 32.
    if (s.size() < i + 4) return More();
    SequenceDecoding d;
    if (s[i + 1] - 32 == 0) {
      d.state = SequenceDecoding::State::kClick;
      d.col = static_cast<int>(s[i + 2]) - 33;
      d.row = static_cast<int>(s[i + 3]) - 33;
      return d;
    }
    return Decoded(Key{});
  }
  if (!plain || (!parameters.empty() && parameters[0] > '9' && parameters[0] != ';'))
    return Decoded(Key{});  // private sequences (mouse, replies): no key
  const std::vector<int> numbers = Parameters(parameters);
  const int modifier = numbers.size() > 1 ? numbers[1] : 0;
  if (final == '~') {
    const int code = TildeKey(numbers[0]);
    return Decoded(code ? WithModifiers(code, modifier) : Key{});
  }
  if (final == 'Z') return Decoded(NamedKey(kKeyTab, true));
  if (int code = FinalKey(final)) return Decoded(WithModifiers(code, modifier));
  return Decoded(Key{});
}

}  // namespace

SequenceDecoding DecodeSequence(std::u32string_view s) {
  if (s.empty()) return {};
  if (s[0] == '[') return DecodeCsi(s);
  if (s[0] == 'O') return DecodeSs3(s);
  return {};
}

}  // namespace forms
