#include "system/dos_pattern.h"

#include <gtest/gtest.h>

namespace sys {
namespace {

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(DosPatternTest, SinglePatterns) {
  const PatternCase cases[] = {
      // the dialog's own pattern, in any case
      {"TESTA.KVI", "*.KVI", true},
      {"testa.kvi", "*.KVI", true},
      {"Testa.Kvi", "*.kvi", true},
      {"testa.kvi.bak", "*.KVI", false},
      {"testakvi", "*.KVI", false},
      {"a.kv", "*.KVI", false},
      // '*' spans dots and may be empty
      {"my.test.kvi", "*.KVI", true},
      {".kvi", "*.kvi", false},  // hidden
      {"x.kvi", "x*.kvi", true},
      {"abcabd", "*abd", true},  // needs back-tracking
      {"aaa", "a*a*a*a", false},
      // '?' is one character, letter or not, also a non-ASCII one
      {"TEST1.DAT", "TEST?.DAT", true},
      {"TEST.DAT", "TEST?.DAT", false},
      {"TEST12.DAT", "TEST?.DAT", false},
      {"T\xC3\xA9ST.DAT", "T?ST.DAT", true},
      {"T\xC3\xA9ST.DAT", "T??ST.DAT", false},
      // DOS extension rules
      {"README", "*.*", true},
      {"a.b", "*.*", true},
      {"README", "READ*.*", true},
      {"README", "*.", true},
      {"a.b", "*.", false},
      {"MAKEFILE", "MAKEFILE.*", true},
      // exact names; case folding is ASCII only
      {"Maproper.dat", "MAPROPER.DAT", true},
      {"\xC3\xA9.dat", "\xC3\x89.dat", false},
      // hidden names only for patterns that ask for them
      {".profile", "*", false},
      {".profile", ".*", true},
      {".profile", ".p?ofile", true},
      // degenerate input
      {"", "*", false},
      {"a", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
        << "name \"" << c.name << "\" pattern \"" << c.pattern << "\"";
}

TEST(DosPatternTest, PatternLists) {
  const PatternCase cases[] = {
      {"a.kvi", "*.KVI;*.DAT", true},  {"a.dat", "*.KVI; *.DAT ", true},
      {"a.txt", "*.KVI;*.DAT", false}, {"a.txt", "", true},  // nothing asked: everything
      {"a.txt", " ; ", true},          {"a.txt", ";*.kvi;", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPatternList(c.name, c.pattern), c.matches)
        << "name \"" << c.name << "\" patterns \"" << c.pattern << "\"";
}

// A long hostile pattern must not take exponential time (no recursion).
TEST(DosPatternTest, ManyStarsStayCheap) {
  std::string name(2000, 'a');
  std::string pattern;
  for (int i = 0; i < 200; ++i) pattern += "*a";
  pattern += "b";
  EXPECT_FALSE(MatchesPattern(name, pattern));
}

}  // namespace
}  // namespace sys
