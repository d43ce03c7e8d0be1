#pragma once
// Small helpers of the foundation screens that every screen could use.

#include <string>

#include "data/number_text.h"
#include "forms/control.h"
#include "screens/conventions.h"

namespace screens {

// The message for a box whose number cannot be stored as a SINGLE (beyond the
// float range, typed as a long run of digits); "" when it can.
inline std::string SingleRangeCheck(const forms::Control& box) {
  float probe = 0;
  return data::StoreSingle(BoxValue(box), probe) ? std::string() : std::string(kOutOfRangeMessage);
}

// Runs `checks` in order: the first failing message (Continue), or the last
// one (a Main Menu that keeps the last failure); "" when all pass.
template <typename Checks>
std::string FirstFailure(const Checks& checks) {
  for (const auto& check : checks)
    if (std::string m = check(); !m.empty()) return m;
  return "";
}
template <typename Checks>
std::string LastFailure(const Checks& checks) {
  std::string last;
  for (const auto& check : checks)
    if (std::string m = check(); !m.empty()) last = m;
  return last;
}

}  // namespace screens
