#pragma once

#include <cstdint>
#include <string>

namespace data {

// The number fields of the data files. A field is a sign position (blank, or "-" for a negative
// value), the number's text and one trailing blank.

// Appends the field of an INTEGER value: sign position, decimal digits, blank.
void AppendIntegerField(std::string& out, int16_t value);

// Appends the short INTEGER form used for the codes of the title line: sign position and digits,
// no trailing blank.
void AppendShortInteger(std::string& out, int16_t value);

// Appends the field of a SINGLE value: the stored value rounded half up (from its exact binary
// value) to 7 significant digits, in fixed form (".04", "1.5", "100") or exponent form
// ("1.234568E+07", "1E-08"). Returns false, and appends nothing, for an infinite or NaN value,
// which no reader could take back.
bool AppendSingleField(std::string& out, float value);

// The text of a SINGLE value without sign position or blank ("0", ".04", "1E-08"); empty for a
// non-finite value. Negative values carry a leading "-".
std::string SingleText(float value);

// |value| (finite, not 0) rounded half up, from its exact binary value, to 7 significant digits:
// the digits and the decimal exponent of the first (|value| ~ d.dddddd x 10^exponent). The
// number fields of the data files and the general display form of the screens both start here.
struct SevenDigits {
  char digits[7];
  int exponent;
};
SevenDigits RoundToSevenDigits(double value);

// The value a reader gets back from the field of `value`: `value` rounded to 7 significant
// digits and stored again. Writers decide their loop counts (points per material) on it, so that
// the reader reads exactly the lines written.
float WrittenValue(float value);

}  // namespace data
