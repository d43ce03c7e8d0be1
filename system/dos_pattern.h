#pragma once
// File-name patterns as DOS users type them in a file dialog: "*.KVI",
// "TEST?.DAT", "*.*", several at once as "*.KVI;*.DAT".

#include <string_view>

namespace sys {

// True when `name` matches `pattern`: '*' stands for any run of characters
// (dots included, also none), '?' for exactly one character; letters compare
// without regard to case (ASCII letters only, as DOS did; other bytes exactly).
// As on DOS, a pattern ending in ".*" also matches a name with no dot
// ("*.*" matches every name) and one ending in "." matches only names with no
// dot ("*." lists the names without extension). A name starting with '.' (a
// hidden file here) matches only a pattern that starts with '.'.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// True when `name` matches any of the ';'-separated `patterns` (blanks around
// each are ignored); a list with no pattern in it matches as "*" does.
bool MatchesPatternList(std::string_view name, std::string_view patterns);

}  // namespace sys
