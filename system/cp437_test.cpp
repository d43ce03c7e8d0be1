#include "system/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace sys {
namespace {

struct CodePointCase {
  unsigned char byte;
  char32_t expected;
};

// Bytes whose meaning is easy to get wrong: the double-line box of the shell
// banner, single lines, blocks, and the letters and signs of the high half.
TEST(Cp437Test, KnownCodePoints) {
  const CodePointCase cases[] = {
      {0x41, U'A'},      {0x7E, U'~'},      {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0x9E, U'\u20A7'},
      {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xBB, U'\u2557'}, {0xBC, U'\u255D'},
      {0xC4, U'\u2500'}, {0xC8, U'\u255A'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDA, U'\u250C'},
      {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xF8, U'\u00B0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.expected) << "byte 0x" << std::hex << int(c.byte);
}

// The C library's own IBM437 converter as an independent witness for the
// whole high half of the table.
TEST(Cp437Test, HighHalfAgreesWithTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-8", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM437 converter installed";
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inp = in;
    char* outp = out;
    size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1));
    std::string expected(out, sizeof out - outLeft);
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(byte))), expected)
        << "byte 0x" << std::hex << byte;
  }
  iconv_close(cd);
}

TEST(Cp437Test, BannerLineBecomesUtf8AndAsciiStaysAsIs) {
  std::string top = "Type \xC9" + std::string(3, '\xCD') + "\xBB \xBA";
  EXPECT_EQ(Cp437ToUtf8(top), "Type \u2554\u2550\u2550\u2550\u2557 \u2551");
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
  EXPECT_EQ(Cp437ToUtf8(ascii), ascii);
}

TEST(Cp437Test, TerminalEncodings) {
  std::string box = "\xC9\xCD\xBB\xBA\xB3\xC4\xDB\x82x";
  EXPECT_EQ(Cp437ToTerminal(box, TerminalEncoding::kUtf8), Cp437ToUtf8(box));
  EXPECT_EQ(Cp437ToTerminal(box, TerminalEncoding::kCp437), box);
  EXPECT_EQ(Cp437ToTerminal(box, TerminalEncoding::kAscii), "+=+||-#?x");
}

// Sets the three locale variables for one case and puts them back afterwards.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(kNames[i]);
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  void SetAll(const char* lcAll, const char* lcCtype, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_CTYPE", lcCtype);
    Set("LANG", lang);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::optional<std::string> saved_[3];
};

// The test program never calls setlocale, so detection reads the environment.
TEST(Cp437Test, EncodingFromTheEnvironment) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    TerminalEncoding expected;
  };
  const Case cases[] = {
      {"C.UTF-8", nullptr, nullptr, TerminalEncoding::kUtf8},
      {nullptr, nullptr, "en_GB.utf8", TerminalEncoding::kUtf8},
      {"", "", "de_DE.UTF-8", TerminalEncoding::kUtf8},         // empty counts as not set
      {"C", nullptr, "en_GB.UTF-8", TerminalEncoding::kAscii},  // LC_ALL wins
      {nullptr, "en_US.IBM437", "en_US.UTF-8", TerminalEncoding::kCp437},
      {nullptr, nullptr, "POSIX", TerminalEncoding::kAscii},
      {nullptr, nullptr, nullptr, TerminalEncoding::kAscii},
  };
  LocaleEnvironment env;
  for (const auto& c : cases) {
    env.SetAll(c.lcAll, c.lcCtype, c.lang);
    EXPECT_EQ(DetectTerminalEncoding(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcCtype ? c.lcCtype : "-") << " / "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace sys
