#include "forms/keys.h"

#include <cctype>
#include <cstring>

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
