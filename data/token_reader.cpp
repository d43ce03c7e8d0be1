/*
 * Splits the text of a data file into tokens, converts them to numbers and stores them in the
 * caller's fields, counting physical lines on the way. The typed reads go through ReadNumber and
 * NextToken, then compare the value with the running number due, store it and note its line. Slips
 * in the running numbers are only noted, and only when a SourceLines is attached; reading goes on.
 * A failure returns false up the chain, and the first reason is the one kept.
 */
#include "data/token_reader.h"

#include "data/diagnostics.h"
#include "data/number_text.h"
#include "data/source_lines.h"

namespace data {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first running number and the text of a number in a sentence.
constexpr int kFirstRunningNumber = 100;

}  // namespace

bool TokenReader::NextToken(std::string_view& token) {
  while (pos_ < text_.size() && IsSeparator(text_[pos_])) {
    // A lone CR counts as a line end; CR LF counts once.
    if (text_[pos_] == '\n' ||
        (text_[pos_] == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n'))) {
      ++line_;
    }
    ++pos_;
  }
  if (pos_ >= text_.size()) return false;
  const size_t start = pos_;
  while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
  token = text_.substr(start, pos_ - start);
  tokenLine_ = line_;
  // True for the first token of a line. The running number checks rely on it to tell whether the
  // reader and the file's lines agree.
  tokenStartsLine_ = line_ != previousTokenLine_;
  previousTokenLine_ = line_;
  // "62,4": a comma between digits, with no blank, is a decimal comma the file takes as two values.
  if (lines_ && pos_ + 1 < text_.size() && text_[pos_] == ',' && IsDigit(text_[pos_ - 1]) &&
      IsDigit(text_[pos_ + 1])) {
    // Looks ahead without moving pos_, so "62,4" is noted whole but still read as 62 and then 4.
    size_t end = pos_ + 1;
    while (end < text_.size() && !IsSeparator(text_[end])) ++end;
    lines_->NoteDecimalComma(line_,
                             std::string(text_.substr(start, std::min<size_t>(end - start, 24))));
  }
  return true;
}

std::string_view TokenReader::RestOfLine() {
  const size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  const std::string_view rest = text_.substr(start, pos_ - start);
  if (pos_ < text_.size()) {
    // Steps over the CR of a CR LF pair first, so the pair counts as one line, as in NextToken.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }
  return rest;
}

bool TokenReader::Fail(std::string reason) { return FailAt(line_, std::move(reason)); }

bool TokenReader::FailAt(int line, std::string reason) {
  // Later failures follow from the first, so they do not replace it. The result is false in either
  // case, which lets callers write `return Fail(...)`.
  if (reason_.empty()) {
    // Passed on before the move below empties `reason`, and without the "line n" prefix because
    // the line goes separately.
    if (lines_) lines_->NoteFailure(line, reason);
    reason_ = "line " + std::to_string(line) + ": " + std::move(reason);
  }
  return false;
}

// Takes the line of the latest token, so it has to be called before another token is read.
void TokenReader::NoteCount(std::string words) { lastCount_ = {std::move(words), tokenLine_}; }

void TokenReader::BeginLoop(Count count) { loops_.push_back(std::move(count)); }

void TokenReader::EndLoop() {
  if (loops_.empty()) return;
  // Kept because only the line after a loop shows whether its count was right.
  justEnded_ = std::move(loops_.back());
  loops_.pop_back();
}

void TokenReader::OutOfStep(int line, bool count, std::string sentence) {
  if (!lines_) return;
  // Without a count to blame, the note names the line where the slip shows instead.
  if (count && toBlame_.line > 0) {
    lines_->NoteOutOfStep({toBlame_.line, true,
                           toBlame_.words + " does not fit the lines after it: at line " +
                               std::to_string(line) + " " + sentence +
                               " (is the count one too many or too few?)"});
  } else {
    lines_->NoteOutOfStep({line, false, sentence});
  }
}

void TokenReader::CheckRunningNumber(double value) {
  // The expected number depends on the line's place alone: 100, 101, 102 and so on. It advances
  // even after a slip or without a SourceLines.
  const int expected = kFirstRunningNumber + runningNumbers_++;
  if (!lines_) return;
  // The line still holds values although the reader has finished with it, as happens when a count
  // is too small.
  if (!tokenStartsLine_) {
    OutOfStep(tokenLine_, true,
              "a value stands where running number " + std::to_string(expected) + " belongs");
  } else if (value == expected) {
    // Chooses the count that a slip after this line would point to: that of the loop just ended,
    // even one that ran zero times, otherwise that of the innermost open loop. In restart data the
    // first schedule row still points to the materials count, the second to the layer count.
    toBlame_ = justEnded_.line > 0 ? justEnded_ : loops_.empty() ? Count{} : loops_.back();
    justEnded_ = {};
  } else {
    // Made only for a slip: a file read has a running number on almost every line.
    const std::string belongs = " where " + std::to_string(expected) + " belongs";
    std::string sentence = "running number " + ShownValue(static_cast<float>(value)) + belongs;
    // With 105 due, reading 104 suggests a repeated line and 106 a lost one.
    if (value < expected) sentence += ": a line repeated or inserted?";
    if (value > expected) sentence += ": a line lost?";
    OutOfStep(tokenLine_, false, std::move(sentence));
  }
}

void TokenReader::CheckValueIsNoRunningNumber(double value) {
  const int next = kFirstRunningNumber + runningNumbers_;
  // The reader wants a value, but the file has already begun its next numbered line, as happens
  // when a count is too large. After three running numbers, a line starting with 103 is such a
  // case.
  if (lines_ && tokenStartsLine_ && value == next && runningNumbers_ > 0) {
    OutOfStep(tokenLine_, true,
              "running number " + std::to_string(next) + " stands where a value belongs");
  }
}

void TokenReader::NoteLine(const void* target) {
  if (lines_) lines_->Note(target, tokenLine_);
}

bool TokenReader::ReadNumber(double& value) {
  std::string_view token;
  if (!NextToken(token)) return Fail("the file ends before all values are read");
  const std::optional<double> number = ParseNumberToken(token);
  if (!number) {
    // Cut to 20 characters so that a long run of text does not swamp the message.
    std::string shown(token.substr(0, 20));
    if (token.size() > 20) shown += "...";
    return Fail("\"" + shown + "\" is not a number");
  }
  value = *number;
  return true;
}

bool TokenReader::SkipLineNumber() {
  double number = 0;
  if (!ReadNumber(number)) return false;
  CheckRunningNumber(number);  // the reader ignores its value; the message names a slip
  return true;
}

bool TokenReader::ReadSingle(float& target) {
  double value = 0;
  if (!ReadNumber(value)) return false;
  CheckValueIsNoRunningNumber(value);
  if (!StoreSingle(value, target)) return Fail("a value is beyond the range of the numbers kept");
  // Noted only after the value is stored, so a value that failed keeps no line.
  NoteLine(&target);
  return true;
}

bool TokenReader::ReadInteger(int16_t& target) {
  double value = 0;
  if (!ReadNumber(value)) return false;
  CheckValueIsNoRunningNumber(value);
  if (!StoreInteger(value, target)) return Fail("a whole number lies outside -32768..32767");
  NoteLine(&target);
  return true;
}

// Takes the title from between the first two single quotes, then two codes of one digit each.
// Everything else after the title is skipped, 0 included: 'X' 2 1 gives kind 2 and option 1, and
// so does 'X' 21.
TitleLine ScanTitleLine(std::string_view line) {
  TitleLine result;
  const size_t open = line.find('\'');
  if (open == std::string_view::npos) return result;
  const size_t close = line.find('\'', open + 1);
  if (close == std::string_view::npos) return result;
  result.title = std::string(line.substr(open + 1, close - open - 1));
  size_t i = close + 1;
  // Captures `i` by reference, so the second call goes on behind the digit the first one took.
  auto nextCode = [&](int16_t& code) {
    for (; i < line.size(); ++i) {
      if (line[i] >= '1' && line[i] <= '9') {
        code = static_cast<int16_t>(line[i] - '0');
        ++i;
        return true;
      }
    }
    return false;
  };
  // The status is set ahead of each step, so an early return tells how far the line could be read.
  result.status = TitleLine::Status::kNoKind;
  if (!nextCode(result.kind)) return result;
  result.status = TitleLine::Status::kKindOnly;
  if (!nextCode(result.option)) return result;
  result.status = TitleLine::Status::kOk;
  return result;
}

}  // namespace data
