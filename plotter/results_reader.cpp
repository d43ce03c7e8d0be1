#include "plotter/results_reader.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plotter {
namespace {

// Blanks, tabs and commas separate fields; a carriage return (files written
// on DOS) and the old end-of-file mark count as blanks.
bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\x1a';
}

// A field ends at a separator or at the end of its line.
bool IsFieldEnd(char c) { return c == '\n' || IsSeparator(c); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes read from the stream at a time.
constexpr std::size_t kChunk = 64 * 1024;

// Length of the run of digits at `pos`.
std::size_t Digits(std::string_view s, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < s.size() && IsDigit(s[pos + n])) ++n;
  return n;
}

// The parts of a field in the real number form: sign, digits, point, digits,
// then an exponent letter (E or D) with an optional sign and digits.
struct RealShape {
  bool valid = false;
  bool fortranExponent = false;  // D in place of E
  // Decimal order of the value's leading digit plus one (the value lies in
  // [10^(order - 1), 10^order)); meaningless when `zero`.
  std::int64_t order = 0;
  bool zero = true;
};

RealShape ScanReal(std::string_view field) {
  // Checked by hand: strtod would also take "inf", "nan" and hex forms.
  RealShape shape;
  std::size_t pos = 0;
  if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) ++pos;
  const std::size_t intStart = pos;
  const std::size_t intDigits = Digits(field, pos);
  pos += intDigits;
  std::size_t fracStart = pos, fracDigits = 0;
  if (pos < field.size() && field[pos] == '.') {
    ++pos;
    fracStart = pos;
    fracDigits = Digits(field, pos);
    pos += fracDigits;
  }
  if (intDigits + fracDigits == 0) return shape;
  std::int64_t exponent = 0;
  if (pos < field.size() &&
      (field[pos] == 'E' || field[pos] == 'e' || field[pos] == 'D' || field[pos] == 'd')) {
    shape.fortranExponent = field[pos] == 'D' || field[pos] == 'd';
    ++pos;
    bool negative = false;
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) {
      negative = field[pos] == '-';
      ++pos;
    }
    const std::size_t expDigits = Digits(field, pos);
    if (expDigits == 0) return shape;
    for (std::size_t i = 0; i < expDigits; ++i) {
      exponent = std::min<std::int64_t>(exponent * 10 + (field[pos + i] - '0'), 1000000);
    }
    if (negative) exponent = -exponent;
    pos += expDigits;
  }
  if (pos != field.size()) return shape;
  shape.valid = true;
  // The order of the leading nonzero digit.
  std::size_t lead = 0;
  while (lead < intDigits && field[intStart + lead] == '0') ++lead;
  if (lead < intDigits) {
    shape.zero = false;
    shape.order = static_cast<std::int64_t>(intDigits - lead) + exponent;
  } else {
    std::size_t f = 0;
    while (f < fracDigits && field[fracStart + f] == '0') ++f;
    if (f < fracDigits) {
      shape.zero = false;
      shape.order = -static_cast<std::int64_t>(f) + exponent;
    }
  }
  return shape;
}

bool Convert(std::string_view field, bool fortranExponent, double& value) {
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

}  // namespace

bool ParseReal(std::string_view field, double& value) {
  const RealShape shape = ScanReal(field);
  return shape.valid && Convert(field, shape.fortranExponent, value);
}

bool IsSingleReal(std::string_view field) {
  const RealShape shape = ScanReal(field);
  if (!shape.valid) return false;
  // Below 10^38 every value fits (single precision reaches 3.4e38, and
  // smaller values at worst become 0); from 10^39 on none does.
  if (shape.zero || shape.order <= 38) return true;
  if (shape.order >= 40) return false;
  double v = 0;
  return Convert(field, shape.fortranExponent, v) && v <= FLT_MAX && v >= -FLT_MAX;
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

ResultsReader::ResultsReader(std::istream& in)
    : in_(in), buffer_(std::make_unique<char[]>(kChunk + kMaxField + 1)) {}

ResultsReader::~ResultsReader() = default;

bool ResultsReader::Refill() {
  const std::size_t kept = end_ - begin_;
  if (kept > 0 && begin_ > 0) std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  const std::size_t room = kChunk + kMaxField + 1 - kept;
  const std::streamsize got =
      in_.rdbuf() ? in_.rdbuf()->sgetn(buffer_.get() + kept, static_cast<std::streamsize>(room))
                  : 0;
  if (got <= 0) return false;
  end_ += static_cast<std::size_t>(got);
  return true;
}

void ResultsReader::StartRead() {
  if (!lineStarted_ || tooLong_) return;
  for (;;) {
    if (begin_ == end_ && !Refill()) return;
    const void* lineEnd = std::memchr(buffer_.get() + begin_, '\n', end_ - begin_);
    if (lineEnd) {
      begin_ = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - buffer_.get()) + 1;
      lineStarted_ = false;
      return;
    }
    begin_ = end_;
  }
}

bool ResultsReader::NextField(std::string_view& field) {
  if (tooLong_) return false;
  for (;;) {
    if (begin_ == end_ && !Refill()) return false;
    const char c = buffer_[begin_];
    if (!lineStarted_) {
      ++lineNumber_;
      lineStarted_ = true;
    }
    if (c == '\n') {
      ++begin_;
      lineStarted_ = false;
      continue;
    }
    if (IsSeparator(c)) {
      ++begin_;
      continue;
    }
    std::size_t length = 1;
    for (;;) {
      while (begin_ + length < end_ && !IsFieldEnd(buffer_[begin_ + length])) ++length;
      if (length > kMaxField) {
        tooLong_ = true;
        return false;
      }
      if (begin_ + length < end_) break;
      // The field runs on past the bytes read so far.
      if (!Refill()) break;
    }
    field = std::string_view(buffer_.get() + begin_, length);
    begin_ += length;
    return true;
  }
}

template <typename T>
ReadStatus ResultsReader::ReadReals(std::span<T> values, std::uint32_t convert) {
  StartRead();  // a read starts on a line of its own
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string_view field;
    if (!NextField(field)) return ReadStatus::kEndOfFile;
    if (i < 32 && !(convert >> i & 1u)) {
      if (!IsSingleReal(field)) return ReadStatus::kFailure;
      continue;
    }
    double v = 0;
    if (!ParseReal(field, v)) return ReadStatus::kFailure;
    if constexpr (sizeof(T) == sizeof(float)) {
      if (v > FLT_MAX || v < -FLT_MAX) return ReadStatus::kFailure;
    }
    values[i] = static_cast<T>(v);
  }
  return ReadStatus::kSuccess;
}

ReadStatus ResultsReader::Read(std::span<float> values) { return ReadReals(values, ~0u); }
ReadStatus ResultsReader::Read(std::span<float> values, std::uint32_t convert) {
  return ReadReals(values, convert);
}
ReadStatus ResultsReader::Read(std::span<double> values) { return ReadReals(values, ~0u); }

ReadStatus ResultsReader::Read(std::int16_t& value) {
  StartRead();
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
  begin_ = end_ = 0;
  lineStarted_ = false;
  tooLong_ = false;
  lineNumber_ = 0;
}

}  // namespace plotter
