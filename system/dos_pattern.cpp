/*
 * Matches file names against DOS-style wildcards. MatchesPatternList cuts its list at each ';' and
 * passes the trimmed pieces to MatchesPattern, which settles hidden names and the special dot
 * endings before Wildcard compares the characters. All pieces are views into the caller's text, so
 * nothing is copied.
 */
#include "system/dos_pattern.h"

namespace sys {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Bytes of the UTF-8 character starting at `at`, so that '?' stands for one
// character of a name, not one byte of it.
size_t CharLength(std::string_view s, size_t at) {
  // Counts at least one byte, even for a stray continuation byte, so the matching loop moves
  // forward.
  size_t end = at + 1;
  while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

// The wildcard match itself: greedy with one back-tracking point (the last
// '*'), linear in practice and never recursive, whatever the pattern.
bool Wildcard(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0;
  // starP is the last '*' seen and starN the place in the name where the text after it is being
  // tried.
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharLength(name, n);
    } else if (p < pattern.size() && Lower(pattern[p]) == Lower(name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // Lets the last '*' swallow one more character and tries again after it. With "abcabd" and
      // "*abd", the try at 0 fails on 'c', those at 1 and 2 fail at once, and the one at 3
      // matches.
      p = starP + 1;
      starN += CharLength(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (name.empty() || pattern.empty()) return false;
  if (name.front() == '.' && pattern.front() != '.') return false;
  bool hasDot = name.find('.') != std::string_view::npos;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    if (Wildcard(name, pattern)) return true;
    // "README" fails "READ*.*" for want of a dot, then matches "READ*".
    return !hasDot && Wildcard(name, pattern.substr(0, pattern.size() - 2));
  }
  // A lone "." is too short for this rule and is compared literally.
  if (pattern.size() >= 2 && pattern.back() == '.')
    return !hasDot && Wildcard(name, pattern.substr(0, pattern.size() - 1));
  return Wildcard(name, pattern);
}

bool MatchesPatternList(std::string_view name, std::string_view patterns) {
  bool any = false;
  while (true) {
    size_t semi = patterns.find(';');
    // Without a further ';' the length is npos, which takes the whole rest.
    std::string_view one = Trim(patterns.substr(0, semi));
    if (!one.empty()) {
      any = true;
      if (MatchesPattern(name, one)) return true;
    }
    if (semi == std::string_view::npos) break;
    patterns.remove_prefix(semi + 1);
  }
  // Going through MatchesPattern keeps hidden names out here too.
  return !any && MatchesPattern(name, "*");
}

}  // namespace sys
