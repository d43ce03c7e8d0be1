#include "data/number_field.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace data {
namespace {

// Digits of |value| rounded half up to 7 significant digits, trailing zeros dropped, and the
// decimal exponent of the first digit (value = d.ddd x 10^exponent).
struct RoundedDigits {
  char digits[8];
  int count;
  int exponent;
};

// Scientific digits of a double, correctly rounded to `precision` digits after the point.
// Returns the digit string (without point) and the exponent.
int ScientificDigits(double value, int precision, char* digits, int* exponent) {
  char text[160];
  auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
  (void)ec;
  int count = 0;
  const char* p = text;
  for (; p < end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits[count++] = *p;
  }
  int e = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, e);
  *exponent = e;
  return count;
}

RoundedDigits RoundToSeven(double magnitude) {
  // Fifteen significant digits, correctly rounded, decide the half-up rounding to seven unless
  // digits 8 to 15 read exactly 50000000; only then can the exact tail sit on either side of a
  // half, and the exact expansion (at most 112 digits for a float) settles it.
  char digits[120];
  int exponent = 0;
  ScientificDigits(magnitude, 14, digits, &exponent);
  if (std::memcmp(digits + 7, "50000000", 8) == 0) {
    ScientificDigits(magnitude, 112, digits, &exponent);
  }
  RoundedDigits r{};
  std::memcpy(r.digits, digits, 7);
  r.exponent = exponent;
  if (digits[7] >= '5') {
    int i = 6;
    while (i >= 0 && r.digits[i] == '9') r.digits[i--] = '0';
    if (i >= 0) {
      ++r.digits[i];
    } else {
      r.digits[0] = '1';
      ++r.exponent;
    }
  }
  r.count = 7;
  while (r.count > 1 && r.digits[r.count - 1] == '0') --r.count;
  r.digits[r.count] = '\0';
  return r;
}

void AppendMagnitude(std::string& out, float value) {
  if (value == 0) {
    out += '0';
    return;
  }
  const RoundedDigits r = RoundToSeven(std::fabs(static_cast<double>(value)));
  const int n = r.count;
  const int e = r.exponent - n + 1;  // value = D x 10^e
  if (std::abs(e) <= 7 && n + e <= 7) {
    if (e >= 0) {
      out.append(r.digits, n);
      out.append(e, '0');
    } else if (n + e > 0) {
      out.append(r.digits, n + e);
      out += '.';
      out.append(r.digits + n + e, -e);
    } else {
      out += '.';
      out.append(-(n + e), '0');
      out.append(r.digits, n);
    }
    return;
  }
  out += r.digits[0];
  if (n > 1) {
    out += '.';
    out.append(r.digits + 1, n - 1);
  }
  out += 'E';
  out += r.exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(r.exponent);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
}

}  // namespace

void AppendShortInteger(std::string& out, int16_t value) {
  const int v = value;
  out += v < 0 ? '-' : ' ';
  out += std::to_string(v < 0 ? -v : v);
}

void AppendIntegerField(std::string& out, int16_t value) {
  AppendShortInteger(out, value);
  out += ' ';
}

bool AppendSingleField(std::string& out, float value) {
  if (!std::isfinite(value)) return false;
  out += std::signbit(value) && value != 0 ? '-' : ' ';
  AppendMagnitude(out, value);
  out += ' ';
  return true;
}

float WrittenValue(float value) {
  const std::string text = SingleText(value);
  double parsed = 0;
  if (text.empty() ||
      std::from_chars(text.data(), text.data() + text.size(), parsed).ec != std::errc{}) {
    return value;
  }
  // Rounding up to 7 digits never leaves the float range: the largest float reads 3.402823E+38.
  return static_cast<float>(parsed);
}

std::string SingleText(float value) {
  std::string out;
  if (!std::isfinite(value)) return out;
  if (value < 0) out += '-';
  AppendMagnitude(out, value);
  return out;
}

}  // namespace data
