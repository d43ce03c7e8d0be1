#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace data {

// Text to number, shared by the file readers and the screens. A decimal number is: an optional
// sign, digits with at most one decimal point (at least one digit), optionally an exponent
// ("E" or "e", optional sign, digits).

// The value of a whole token, or nothing when the token is not exactly one decimal number
// ("1.2.3", "", "abc", "1-2"). The readers accept a leading "+" as well as "-".
std::optional<double> ParseNumberToken(std::string_view token);

// The value of the longest leading part of a text box's text that forms a decimal number
// (optional blanks, optional minus sign, digits, point, exponent): "1.2.3" gives 1.2, "1-2"
// gives 1; text with no such part ("", "-", ".") gives 0.
double LeadingNumber(std::string_view text);

// Whether a text box's text is exactly one number as LeadingNumber reads it, blanks around it
// aside, so that nothing typed is dropped: "5", ".5", "-12.5", "5." and "1.000E-05" are;
// "1.41.8", "1-4", "3_." and "0.8.1" are not. Text that holds no number at all and gives 0 as
// an empty box does ("", "-", ".") counts as one.
bool IsOneNumber(std::string_view text);

// Stores a number into a SINGLE. Refuses (returns false, target unchanged) NaN and a value beyond
// the float range; a tiny value becomes 0 or the nearest small float.
bool StoreSingle(double value, float& target);

// Stores a number into an INTEGER, rounded to the nearest whole number with halves to the even
// neighbour (2.5 gives 2, 3.5 gives 4). Refuses (returns false, target unchanged) a value whose
// rounding lies outside -32768..32767, and NaN.
bool StoreInteger(double value, int16_t& target);

}  // namespace data
