#include "data/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace data {
namespace {

// Length of the longest prefix of `text` that forms a decimal number, or 0 when none does.
size_t NumberPrefixLength(std::string_view text, bool allowPlus) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || (allowPlus && text[i] == '+'))) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t firstDigit = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > firstDigit) i = j;
  }
  return i;
}

double ConvertPrefix(std::string_view number) {
  if (!number.empty() && number[0] == '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone on overflow and underflow; tell the two apart by the
    // exponent's sign.
    const bool negative = number[0] == '-';
    const size_t e = number.find_first_of("Ee");
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
    if (negative) value = -value;
  }
  return value;
}

// Exact powers of ten as doubles (10^22 is the last one a double holds exactly).
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a token that is a plain decimal number of at most 15 significant digits and an
// exponent that keeps the scale within 10^22 (what data files hold), false for any other. The
// digits are then an exact double and so is the power of ten, so one multiplication or division
// rounds once, correctly: the same double as the general conversion gives.
bool FastNumber(std::string_view token, double& value) {
  const char* p = token.data();
  const char* const end = p + token.size();
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t digits = 0;
  int count = 0, scale = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p, ++count) digits = digits * 10 + (*p - '0');
  if (p < end && *p == '.') {
    for (++p; p < end && *p >= '0' && *p <= '9'; ++p, ++count, --scale) {
      digits = digits * 10 + (*p - '0');
    }
  }
  if (count == 0 || count > 15) return false;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
    if (p == end || end - p > 3) return false;
    int exponent = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    scale += negativeExponent ? -exponent : exponent;
  }
  if (p != end || scale < -22 || scale > 22) return false;
  const auto mantissa = static_cast<double>(digits);
  value = scale < 0 ? mantissa / kPowersOfTen[-scale] : mantissa * kPowersOfTen[scale];
  if (negative) value = -value;
  return true;
}

}  // namespace

std::optional<double> ParseNumberToken(std::string_view token) {
  if (double value = 0; FastNumber(token, value)) return value;
  const size_t length = NumberPrefixLength(token, true);
  if (length == 0 || length != token.size()) return std::nullopt;
  return ConvertPrefix(token);
}

double LeadingNumber(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  text.remove_prefix(start);
  const size_t length = NumberPrefixLength(text, false);
  if (length == 0) return 0;
  return ConvertPrefix(text.substr(0, length));
}

bool IsOneNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text == "-" || text == ".") return true;
  return NumberPrefixLength(text, false) == text.size();
}

bool StoreSingle(double value, float& target) {
  // The 7-digit form of every finite float lies within the float range, so this refuses nothing
  // a writer produced.
  if (std::isnan(value) || std::fabs(value) > FLT_MAX) return false;
  target = static_cast<float>(value);
  return true;
}

bool StoreInteger(double value, int16_t& target) {
  if (std::isnan(value)) return false;
  const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  if (rounded < -32768.0 || rounded > 32767.0) return false;
  target = static_cast<int16_t>(rounded);
  return true;
}

}  // namespace data
