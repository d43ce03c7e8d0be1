#pragma once
// How a stored number appears in a text box (the three display forms) and
// how a box's text becomes a number again.

#include <string>
#include <string_view>

namespace screens {

// The three forms a stored number takes in a box.
enum class DisplayForm {
  kGeneral,     // 3, 2.65, -12.5, 0.125; seven significant digits; 1.5E-05, 1.234568E+07
  kFixed2,      // "0.00": 1.50, 0.85
  kScientific,  // "0.000E+00": 1.000E-07, 2.500E+01
};
std::string FormatNumber(double value, DisplayForm form);

// The longest leading part of the text that forms a decimal number; 0 when none.
double TextToNumber(std::string_view text);
// The value equals its integer part.
bool IsWholeNumber(double value);

}  // namespace screens
