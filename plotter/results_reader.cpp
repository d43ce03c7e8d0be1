#include "plotter/results_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plotter {
namespace {

// What a byte is to the reader. Blanks, tabs and commas separate fields; a
// carriage return (files written on DOS) and the old end-of-file mark count
// as blanks.
enum ByteClass : std::uint8_t { kFieldByte, kSeparator, kLineEnd };
constexpr std::array<std::uint8_t, 256> kByteClass = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned char c : {' ', ',', '\t', '\r', '\f', '\v', '\x1a'}) table[c] = kSeparator;
  table['\n'] = kLineEnd;
  return table;
}();
std::uint8_t ClassOf(char c) { return kByteClass[static_cast<unsigned char>(c)]; }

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
  bool negative = false;
  bool fortranExponent = false;  // D in place of E
  // Decimal order of the value's leading digit plus one (the value lies in
  // [10^(order - 1), 10^order)); meaningless when `zero`.
  std::int64_t order = 0;
  bool zero = true;
  // The digits as an integer and the power of ten it is scaled by, when
  // there are at most 15 significant digits (else `exact` is false).
  bool exact = true;
  std::uint64_t mantissa = 0;
  std::int64_t scale = 0;
};

// kMantissa: gather the digits too (a check of the form and range alone
// need not).
template <bool kMantissa>
RealShape ScanReal(std::string_view field) {
  // Checked by hand: strtod would also take "inf", "nan" and hex forms.
  RealShape shape;
  const char* p = field.data();
  const char* const end = p + field.size();
  if (p < end && (*p == '+' || *p == '-')) shape.negative = *p++ == '-';
  // The digits after the leading zeros make the mantissa; it is exact up to
  // 15 of them (past 19 it wraps, and is then not used).
  const char* const intStart = p;
  while (p < end && *p == '0') ++p;
  const char* const intSignificant = p;
  std::uint64_t m = 0;
  for (; p < end && IsDigit(*p); ++p) {
    if constexpr (kMantissa) m = m * 10 + static_cast<unsigned>(*p - '0');
  }
  const std::int64_t intDigits = p - intSignificant;
  std::int64_t digits = p - intStart;
  std::int64_t fracDigits = 0, fracZeros = 0, fracSignificant = 0;
  if (p < end && *p == '.') {
    ++p;
    const char* const fracStart = p;
    if (intDigits == 0) {
      while (p < end && *p == '0') ++p;
      fracZeros = p - fracStart;
    }
    const char* const significantStart = p;
    for (; p < end && IsDigit(*p); ++p) {
      if constexpr (kMantissa) m = m * 10 + static_cast<unsigned>(*p - '0');
    }
    fracSignificant = p - significantStart;
    fracDigits = p - fracStart;
    digits += fracDigits;
  }
  if (digits == 0) return shape;
  std::int64_t exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    shape.fortranExponent = *p == 'D' || *p == 'd';
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* expStart = p;
    for (; p < end && IsDigit(*p); ++p) {
      exponent = std::min<std::int64_t>(exponent * 10 + (*p - '0'), 1000000);
    }
    if (p == expStart) return shape;
    if (negative) exponent = -exponent;
  }
  if (p != end) return shape;
  shape.valid = true;
  shape.zero = intDigits + fracSignificant == 0;
  shape.order = (intDigits > 0 ? intDigits : -fracZeros) + exponent;
  shape.exact = intDigits + fracSignificant <= 15;
  shape.mantissa = m;
  shape.scale = exponent - fracDigits;
  return shape;
}

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = [] {
  std::array<double, 23> table{};
  double v = 1;
  for (double& t : table) {
    t = v;
    v *= 10;
  }
  return table;
}();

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
  const RealShape shape = ScanReal<true>(field);
  if (!shape.valid) return false;
  if (shape.zero) {
    value = shape.negative ? -0.0 : 0.0;
    return true;
  }
  // An integer below 2^53 times or over an exact power of ten is one
  // correctly rounded operation: the same double the full conversion gives.
  if (shape.exact && shape.scale >= -22 && shape.scale <= 22) {
    const double m = static_cast<double>(shape.mantissa);
    const double v = shape.scale < 0 ? m / kExactPowers[static_cast<std::size_t>(-shape.scale)]
                                     : m * kExactPowers[static_cast<std::size_t>(shape.scale)];
    value = shape.negative ? -v : v;
    return true;
  }
  return Convert(field, shape.fortranExponent, value);
}

bool IsSingleReal(std::string_view field) {
  const RealShape shape = ScanReal<false>(field);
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
  bufferOffset_ += static_cast<std::int64_t>(begin_);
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
    if (begin_ == end_ && (streamEnded_ || !Refill())) return;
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
    if (begin_ == end_ && (streamEnded_ || !Refill())) return false;
    if (!lineStarted_) {
      ++lineNumber_;
      lineStarted_ = true;
    }
    const char* const data = buffer_.get();
    while (begin_ < end_ && ClassOf(data[begin_]) == kSeparator) ++begin_;
    if (begin_ == end_) continue;
    if (data[begin_] == '\n') {
      ++begin_;
      lineStarted_ = false;
      continue;
    }
    // A field starts here: with the bytes of the longest field there can
    // be in the buffer, one scan finds its end.
    while (end_ - begin_ <= kMaxField && !streamEnded_) streamEnded_ = !Refill();
    const char* const bytes = buffer_.get() + begin_;
    const std::size_t limit = std::min(end_ - begin_, kMaxField + 1);
    std::size_t length = 1;
    while (length < limit && ClassOf(bytes[length]) == kFieldByte) ++length;
    if (length > kMaxField) {
      tooLong_ = true;
      return false;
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
  streamEnded_ = false;
  lineNumber_ = 0;
  bufferOffset_ = 0;
}

ResultsReader::Mark ResultsReader::Tell() {
  StartRead();
  return {bufferOffset_ + static_cast<std::int64_t>(begin_), lineNumber_};
}

void ResultsReader::Seek(const Mark& mark) {
  in_.clear();
  in_.seekg(mark.offset);
  begin_ = end_ = 0;
  lineStarted_ = false;
  tooLong_ = false;
  streamEnded_ = false;
  lineNumber_ = mark.lineNumber;
  bufferOffset_ = mark.offset;
}

}  // namespace plotter
