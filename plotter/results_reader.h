#pragma once
// The free-format reader of the results files. Every read asks for a fixed
// list of values, starts at the beginning of the next line (whatever was left
// of the previous line is skipped), and takes its values in order, separated
// by blanks, tabs, commas or line ends, going on to further lines when a line
// holds too few.

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace plotter {

enum class ReadStatus {
  kSuccess,
  kEndOfFile,  // no further line, or the file ended before the last value
  kFailure,    // a field that is no number (or out of the value's range)
};

class ResultsReader {
 public:
  // The reader does not own the stream; it reads it line by line.
  explicit ResultsReader(std::istream& in) : in_(in) {}

  // Reals (decimal or exponent form: 12, -0.5, 1.5E-03). Values the read did
  // not reach keep their previous contents; so does the value of a bad field.
  ReadStatus Read(std::span<float> values);
  ReadStatus Read(std::span<double> values);
  // A count: an integer with an optional sign that fits 16 bits.
  ReadStatus Read(std::int16_t& value);

  // Back to the first line of the file.
  void Rewind();
  // Number of the line the latest read ended on (1 for the first line); for
  // messages.
  int LineNumber() const { return lineNumber_; }

 private:
  // The next field, reading further lines as needed; false at end of file.
  bool NextField(std::string_view& field);
  template <typename T>
  ReadStatus ReadReals(std::span<T> values);

  std::istream& in_;
  std::string line_;
  std::size_t pos_ = 0;
  bool inLine_ = false;  // a read is taking fields from line_
  int lineNumber_ = 0;
};

// Field parsers, shared with the tests: true when the whole field is a number
// of that form and fits the type.
bool ParseReal(std::string_view field, double& value);
bool ParseInteger(std::string_view field, std::int16_t& value);

}  // namespace plotter
