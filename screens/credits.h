#pragma once
// Who made VARDELO, as the start screen and the end of the program show it.

#include <array>

namespace screens {

// The authors after "By:", then their group and their home.
inline constexpr std::array<const char*, 3> kCreditLines = {
    "the VARDELO developers", "Data preparation for KAVRO", "KAVRO tools project"};
inline constexpr const char* kVersionText = "Version 1.0";

}  // namespace screens
