#include "screens/number_display.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/number_field.h"
#include "data/number_text.h"

namespace screens {
namespace {

std::string Printf(double value, int precision, char conversion) {
  char format[8] = {'%', '.', '*', conversion, 0};
  char buf[512];
  std::snprintf(buf, sizeof buf, format, precision, value);
  return buf;
}

// Rounds as the displays always have: to the nearest, a half away from zero.
// printf breaks exact ties (0.125 to two decimals) to even, so a value that
// lies exactly halfway is first moved one unit of its last place outwards.
// Printed with many digits, glibc shows a double's exact expansion, which is
// what tells a tie.
std::string Rounded(double value, int precision, char conversion) {
  if (std::isfinite(value) && value != 0) {
    std::string exact = Printf(value, precision + 40, conversion);
    size_t point = exact.find('.');
    size_t end = conversion == 'f' ? exact.size() : exact.find_first_of("eE");
    if (point != std::string::npos && end != std::string::npos) {
      std::string rest = exact.substr(point + 1 + precision, end - (point + 1 + precision));
      if (!rest.empty() && rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos)
        value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    }
  }
  return Printf(value, precision, conversion);
}

// "-0.00" says the value is below zero where it rounds to zero: shown without the sign.
std::string DropNegativeZero(std::string s) {
  size_t e = s.find_first_of("eE");
  if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") >= e) s.erase(0, 1);
  return s;
}

// Seven significant digits, the same digits the data files write, laid out
// with a zero before the point and an exponent only below 1E-04 or from 1E+07.
std::string General(double value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return Printf(value, 0, 'f');
  const data::SevenDigits r = data::RoundToSevenDigits(value);
  int n = 7;
  while (n > 1 && r.digits[n - 1] == '0') --n;
  const std::string digits(r.digits, n);
  std::string s = value < 0 ? "-" : "";
  if (r.exponent < -4 || r.exponent >= 7) {
    s += digits[0];
    if (n > 1) s += "." + digits.substr(1);
    const int magnitude = std::abs(r.exponent);
    s += r.exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) s += '0';
    return s + std::to_string(magnitude);
  }
  if (r.exponent < 0) return s + "0." + std::string(-r.exponent - 1, '0') + digits;
  const int whole = r.exponent + 1;  // digits before the point
  if (n <= whole) return s + digits + std::string(whole - n, '0');
  return s + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::string FormatNumber(double value, DisplayForm form) {
  switch (form) {
    case DisplayForm::kGeneral:
      return General(value);
    case DisplayForm::kFixed2:
      return DropNegativeZero(Rounded(value, 2, 'f'));
    case DisplayForm::kScientific:
      return DropNegativeZero(Rounded(value, 3, 'E'));
  }
  return {};
}

double TextToNumber(std::string_view text) { return data::LeadingNumber(text); }

bool IsWholeNumber(double value) { return std::isfinite(value) && value == std::floor(value); }

}  // namespace screens
