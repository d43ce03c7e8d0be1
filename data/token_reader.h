#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class SourceLines;

// The token stream shared by every data file reader: blanks, tabs, commas and line ends (CR LF,
// LF or a lone CR) separate tokens; runs of separators count as one; line boundaries are otherwise
// ignored. Every failure is kept with its reason and ends the read for the caller.
class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}

  // The next token, or false at the end of the text.
  bool NextToken(std::string_view& token);

  // The rest of the line on which the last token ended (without the line end), then moves to the
  // next line. Empty when the last token ended the line.
  std::string_view RestOfLine();

  // Reads a line-number token and discards its value. False (with a reason) when missing or not
  // a number.
  bool SkipLineNumber();

  // Reads one number into a SINGLE. False (with a reason) at the end of the text, for a token that
  // is not a number, or for a value beyond the float range.
  bool ReadSingle(float& target);

  // Reads one number into an INTEGER (rounded half to even). False (with a reason) as ReadSingle,
  // or when the value lies outside -32768..32767.
  bool ReadInteger(int16_t& target);

  // Records a failure found by the caller (for example a count beyond a table's capacity) and
  // returns false; FailAt names another line than the reader's.
  bool Fail(std::string reason);
  bool FailAt(int line, std::string reason);

  // A count that sizes the lines after it, in words with its value, and its line.
  struct Count {
    std::string words;  // "the number of compressible foundation layers 2"
    int line = 0;
  };
  // Notes that the value just read is the count `words`; LastCount gives it back.
  void NoteCount(std::string words);
  Count LastCount() const { return lastCount_; }
  // The lines of `count`'s items follow (loops nest), up to EndLoop. When the lines fall out of
  // step, the count of the loop whose item began at the last line in step is named, or of the
  // loop that ended just before that line.
  void BeginLoop(Count count);
  void EndLoop();

  // Why the read failed; empty while it has not.
  const std::string& reason() const { return reason_; }

  // 1-based number of the physical line the reader is on, for messages.
  int line() const { return line_; }

  // From now on notes in `lines` the physical line of every value read (see SourceLines) and of
  // a failure. Reading itself is unchanged.
  void TrackLines(SourceLines* lines) { lines_ = lines; }
  // Notes that `target` got its value from the last token read (for values a caller stores
  // itself after reading them into a local).
  void NoteLine(const void* target);

 private:
  bool ReadNumber(double& value);

  // Running numbers: the first line number is 100, each one more than the one before.
  void CheckRunningNumber(double value);
  void CheckValueIsNoRunningNumber(double value);
  void OutOfStep(int line, bool count, std::string sentence);

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int tokenLine_ = 0;
  bool tokenStartsLine_ = false;  // the last token is the first of its line
  int previousTokenLine_ = 0;
  int runningNumbers_ = 0;  // line numbers read so far
  Count lastCount_;
  std::vector<Count> loops_;  // running loops, innermost last
  Count justEnded_;           // a loop that ended since the last line in step
  Count toBlame_;             // the count of the last line in step
  std::string reason_;
  SourceLines* lines_ = nullptr;
};

// What the title line's text after its line number holds: the title between the first two single
// quotes, then the first digit 1 to 9 (the kind code) and the next digit 1 to 9 (the continuation
// option); blanks, zeros and other characters are skipped.
struct TitleLine {
  enum class Status {
    kOk,        // title, kind and option found
    kKindOnly,  // title and kind found, no option before the end of the line
    kNoQuotes,  // fewer than two single quotes
    kNoKind,    // no digit 1 to 9 after the closing quote
  };
  Status status = Status::kNoQuotes;
  std::string title;
  int16_t kind = 0;
  int16_t option = 0;
};

// Scans the title line's text as described for TitleLine.
TitleLine ScanTitleLine(std::string_view line);

}  // namespace data
