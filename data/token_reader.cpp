#include "data/token_reader.h"

#include "data/number_text.h"
#include "data/source_lines.h"

namespace data {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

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
  return true;
}

std::string_view TokenReader::RestOfLine() {
  const size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  const std::string_view rest = text_.substr(start, pos_ - start);
  if (pos_ < text_.size()) {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }
  return rest;
}

bool TokenReader::Fail(std::string reason) {
  if (reason_.empty()) {
    if (lines_) lines_->NoteFailure(line_, reason);
    reason_ = "line " + std::to_string(line_) + ": " + std::move(reason);
  }
  return false;
}

void TokenReader::NoteLine(const void* target) {
  if (lines_) lines_->Note(target, tokenLine_);
}

bool TokenReader::ReadNumber(double& value) {
  std::string_view token;
  if (!NextToken(token)) return Fail("the file ends before all values are read");
  const std::optional<double> number = ParseNumberToken(token);
  if (!number) {
    std::string shown(token.substr(0, 20));
    if (token.size() > 20) shown += "...";
    return Fail("\"" + shown + "\" is not a number");
  }
  value = *number;
  return true;
}

bool TokenReader::SkipLineNumber() {
  double ignored = 0;
  return ReadNumber(ignored);
}

bool TokenReader::ReadSingle(float& target) {
  double value = 0;
  if (!ReadNumber(value)) return false;
  if (!StoreSingle(value, target)) return Fail("a value is beyond the range of the numbers kept");
  NoteLine(&target);
  return true;
}

bool TokenReader::ReadInteger(int16_t& target) {
  double value = 0;
  if (!ReadNumber(value)) return false;
  if (!StoreInteger(value, target)) return Fail("a whole number lies outside -32768..32767");
  NoteLine(&target);
  return true;
}

TitleLine ScanTitleLine(std::string_view line) {
  TitleLine result;
  const size_t open = line.find('\'');
  if (open == std::string_view::npos) return result;
  const size_t close = line.find('\'', open + 1);
  if (close == std::string_view::npos) return result;
  result.title = std::string(line.substr(open + 1, close - open - 1));
  size_t i = close + 1;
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
  result.status = TitleLine::Status::kNoKind;
  if (!nextCode(result.kind)) return result;
  result.status = TitleLine::Status::kKindOnly;
  if (!nextCode(result.option)) return result;
  result.status = TitleLine::Status::kOk;
  return result;
}

}  // namespace data
