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

}  // namespace

std::optional<double> ParseNumberToken(std::string_view token) {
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
