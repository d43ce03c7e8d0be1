#pragma once
// The free-format reader of the results files. Every read asks for a fixed
// list of values, starts at the beginning of the next line (whatever was left
// of the previous line is skipped), and takes its values in order, separated
// by blanks, tabs, commas or line ends, going on to further lines when a line
// holds too few.
//
// The file is read in chunks of fixed size, so that memory stays the same
// whatever the length of a line or of the file; a field longer than any
// number (kMaxField characters) is refused and ends the reading.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string_view>

namespace plotter {

// An enum rather than a sys::Status: it is the result of every record read,
// and a Status, returned through memory, measured slower on that path.
enum class ReadStatus {
  kSuccess,
  kEndOfFile,  // no further line, the file ended before the last value, or
               // a field too long for a number was met (see FieldTooLong)
  kFailure,    // a field that is no number (or out of the value's range)
};

class ResultsReader {
 public:
  static constexpr std::size_t kMaxField = 256;

  // The reader does not own the stream.
  explicit ResultsReader(std::istream& in);
  ~ResultsReader();
  ResultsReader(const ResultsReader&) = delete;
  ResultsReader& operator=(const ResultsReader&) = delete;

  // Reals (decimal or exponent form: 12, -0.5, 1.5E-03). Values the read did
  // not reach keep their previous contents; so does the value of a bad field.
  ReadStatus Read(std::span<float> values);
  // The same, converting only the values whose bit is set in `convert` (bit
  // i for values[i]); the other fields are checked to be numbers that fit,
  // and their values are left alone. Cheaper when most columns go unused.
  ReadStatus Read(std::span<float> values, std::uint32_t convert);
  ReadStatus Read(std::span<double> values);
  // A count: an integer with an optional sign that fits 16 bits.
  ReadStatus Read(std::int16_t& value);

  // Back to the first line of the file.
  void Rewind();
  // Where the next read starts (the beginning of a line), and a return to
  // such a place, so that a block can be read again without the lines
  // before it.
  struct Mark {
    std::int64_t offset = 0;
    std::int64_t lineNumber = 0;  // of the line before
  };
  Mark Tell();
  void Seek(const Mark& mark);
  // Number of the line the latest read ended on (1 for the first line; 0
  // while no line has been read, which after a read means an empty file).
  std::int64_t LineNumber() const { return lineNumber_; }
  // True once a field longer than kMaxField has ended the reading (on the
  // line LineNumber() names); reads then report end of file until Rewind.
  bool FieldTooLong() const { return tooLong_; }

 private:
  // Skips the rest of the line the previous read stopped in.
  void StartRead();
  // The next field, reading further lines as needed; false at end of file
  // or at a field that is too long.
  bool NextField(std::string_view& field);
  // Keeps the unread bytes, moved to the front, and appends what the stream
  // gives next; false when it gives nothing more.
  bool Refill();
  template <typename T>
  ReadStatus ReadReals(std::span<T> values, std::uint32_t convert);

  std::istream& in_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;     // first unread byte
  std::size_t end_ = 0;       // end of the bytes read
  bool lineStarted_ = false;  // a byte of the current line has been looked at
  bool tooLong_ = false;
  bool streamEnded_ = false;  // the stream has given its last byte
  std::int64_t lineNumber_ = 0;
  std::int64_t bufferOffset_ = 0;  // stream offset of buffer_[0]
};

// Field parsers, shared with the tests: true when the whole field is a number
// of that form and fits the type.
bool ParseReal(std::string_view field, double& value);
bool ParseInteger(std::string_view field, std::int16_t& value);
// True when the field is a real that ParseReal takes and that fits single
// precision; mostly without converting it.
bool IsSingleReal(std::string_view field);

}  // namespace plotter
