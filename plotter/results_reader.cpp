#include "plotter/results_reader.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <string>

namespace plotter {
namespace {

// Blanks, tabs and commas separate fields; a carriage return (files written
// on DOS) and the old end-of-file mark count as blanks.
bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\x1a';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at `pos`.
std::size_t Digits(std::string_view s, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < s.size() && IsDigit(s[pos + n])) ++n;
  return n;
}

}  // namespace

bool ParseReal(std::string_view field, double& value) {
  // Checked by hand first: strtod would also take "inf", "nan" and hex forms.
  std::size_t pos = 0;
  if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) ++pos;
  const std::size_t intDigits = Digits(field, pos);
  pos += intDigits;
  std::size_t fracDigits = 0;
  if (pos < field.size() && field[pos] == '.') {
    ++pos;
    fracDigits = Digits(field, pos);
    pos += fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  bool fortranExponent = false;
  if (pos < field.size() &&
      (field[pos] == 'E' || field[pos] == 'e' || field[pos] == 'D' || field[pos] == 'd')) {
    fortranExponent = field[pos] == 'D' || field[pos] == 'd';
    ++pos;
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) ++pos;
    const std::size_t expDigits = Digits(field, pos);
    if (expDigits == 0) return false;
    pos += expDigits;
  }
  if (pos != field.size()) return false;
  // from_chars takes neither a leading plus nor a D exponent; only the
  // latter needs a copy (most fields are read in place).
  std::string_view number = field[0] == '+' ? field.substr(1) : field;
  std::string text;
  if (fortranExponent) {
    text = std::string(number);
    text[text.find_first_of("Dd")] = 'E';
    number = text;
  }
  double v = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), v);
  if (error == std::errc::result_out_of_range) {
    // Underflow becomes 0; overflow is no usable number.
    text = std::string(number);
    errno = 0;
    v = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (v > 1.0 || v < -1.0)) return false;
  } else if (error != std::errc() || end != number.data() + number.size()) {
    return false;
  }
  value = v;
  return true;
}

bool ParseInteger(std::string_view field, std::int16_t& value) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) {
    negative = field[pos] == '-';
    ++pos;
  }
  if (Digits(field, pos) != field.size() - pos || pos == field.size()) return false;
  long v = 0;
  for (; pos < field.size(); ++pos) {
    v = v * 10 + (field[pos] - '0');
    if (v > 32768) return false;
  }
  if (negative) v = -v;
  if (v > INT16_MAX || v < INT16_MIN) return false;
  value = static_cast<std::int16_t>(v);
  return true;
}

bool ResultsReader::NextField(std::string_view& field) {
  for (;;) {
    if (!inLine_) {
      if (!std::getline(in_, line_)) return false;
      ++lineNumber_;
      pos_ = 0;
      inLine_ = true;
    }
    while (pos_ < line_.size() && IsSeparator(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) {
      inLine_ = false;
      continue;
    }
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !IsSeparator(line_[pos_])) ++pos_;
    field = std::string_view(line_).substr(start, pos_ - start);
    return true;
  }
}

template <typename T>
ReadStatus ResultsReader::ReadReals(std::span<T> values) {
  inLine_ = false;  // a read starts on a line of its own
  for (T& slot : values) {
    std::string_view field;
    if (!NextField(field)) return ReadStatus::kEndOfFile;
    double v = 0;
    if (!ParseReal(field, v)) return ReadStatus::kFailure;
    if constexpr (sizeof(T) == sizeof(float)) {
      if (v > FLT_MAX || v < -FLT_MAX) return ReadStatus::kFailure;
    }
    slot = static_cast<T>(v);
  }
  return ReadStatus::kSuccess;
}

ReadStatus ResultsReader::Read(std::span<float> values) { return ReadReals(values); }
ReadStatus ResultsReader::Read(std::span<double> values) { return ReadReals(values); }

ReadStatus ResultsReader::Read(std::int16_t& value) {
  inLine_ = false;
  std::string_view field;
  if (!NextField(field)) return ReadStatus::kEndOfFile;
  std::int16_t v = 0;
  if (!ParseInteger(field, v)) return ReadStatus::kFailure;
  value = v;
  return ReadStatus::kSuccess;
}

void ResultsReader::Rewind() {
  in_.clear();
  in_.seekg(0);
  inLine_ = false;
  lineNumber_ = 0;
}

}  // namespace plotter
