#include "data/number_field.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace data {
namespace {

// Scientific digits of a double, correctly rounded to `precision` digits after the point.
// Returns the digit string (without point) and the exponent.
int ScientificDigits(double value, int precision, char* digits, int* exponent) {
  char text[820];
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

// Rounds with the exact expansion of the binary value, for the values the fast way below leaves.
SevenDigits RoundToSevenSlowly(double magnitude) {
  // A float's expansion ends within 112 digits after the first, a double's within 767.
  const int precision = static_cast<double>(static_cast<float>(magnitude)) == magnitude ? 112 : 767;
  char digits[800];
  int exponent = 0;
  ScientificDigits(magnitude, precision, digits, &exponent);
  SevenDigits r{};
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
  return r;
}

using Wide = unsigned __int128;

constexpr auto kPowersOfTen = [] {
  std::array<Wide, 39> powers{};
  Wide p = 1;
  for (Wide& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

Wide PowerOfTen(int n) { return kPowersOfTen[n]; }

// The float m x 2^q scaled by 10^s and split into a whole part and whether the rest is at
// least one half; false when the numbers would not fit 128 bits.
bool ScaleExactly(uint32_t m, int q, int s, uint64_t& whole, bool& halfOrMore) {
  if (s >= 0) {
    if (s > 31) return false;
    const Wide scaled = Wide{m} * PowerOfTen(s);  // < 2^24 x 10^31 < 2^128
    if (q >= 0) {
      if (q > 20) return false;
      whole = static_cast<uint64_t>(scaled << q);
      halfOrMore = false;
      return true;
    }
    const int shift = -q;
    if (shift >= 127) return false;
    whole = static_cast<uint64_t>(scaled >> shift);
    const Wide rest = scaled & ((Wide{1} << shift) - 1);
    halfOrMore = rest >= (Wide{1} << (shift - 1));
    return true;
  }
  if (q < 0 || q > 103 || -s > 38) return false;
  const Wide value = Wide{m} << q;  // < 2^127
  const Wide divisor = PowerOfTen(-s);
  whole = static_cast<uint64_t>(value / divisor);
  halfOrMore = 2 * (value % divisor) >= divisor;
  return true;
}

// RoundToSevenDigits for a float, with 128-bit integers where they suffice.
SevenDigits RoundFloatToSeven(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  uint32_t m = bits & 0x7fffff;
  int q = 0;
  if (biased == 0) {
    q = -149;  // subnormal
  } else {
    m |= 0x800000;
    q = biased - 150;
  }
  // log10 of the leading bit's value, within one of the decimal exponent; the loop corrects it.
  const int topBit = 31 - __builtin_clz(m) + q;
  int exponent = (topBit * 78913) >> 18;  // floor(topBit x log10(2))
  uint64_t whole = 0;
  bool halfOrMore = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!ScaleExactly(m, q, 6 - exponent, whole, halfOrMore)) {
      return RoundToSevenSlowly(magnitude);
    }
    if (whole < 1000000) {
      --exponent;
    } else if (whole >= 10000000) {
      ++exponent;
    } else {
      break;
    }
  }
  if (whole < 1000000 || whole >= 10000000) return RoundToSevenSlowly(magnitude);
  if (halfOrMore && ++whole == 10000000) {
    whole = 1000000;
    ++exponent;
  }
  SevenDigits r{};
  for (int i = 6; i >= 0; --i, whole /= 10) r.digits[i] = static_cast<char>('0' + whole % 10);
  r.exponent = exponent;
  return r;
}

void AppendMagnitude(std::string& out, float value) {
  if (value == 0) {
    out += '0';
    return;
  }
  const SevenDigits r = RoundToSevenDigits(value);
  int n = 7;
  while (n > 1 && r.digits[n - 1] == '0') --n;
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

SevenDigits RoundToSevenDigits(double value) {
  const float single = static_cast<float>(value);
  if (static_cast<double>(single) == value) return RoundFloatToSeven(single);
  return RoundToSevenSlowly(std::fabs(value));
}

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
