#include "screens/material_database.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "data/file_io.h"
#include "data/number_field.h"
#include "data/number_text.h"
#include "data/problem_data.h"
#include "forms/screen_buffer.h"
#include "screens/conventions.h"
#include "shipped/shipped_files.h"

namespace screens {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The items of the file as a sequential reader sees them.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}

  int line() const { return line_; }

  // Nothing but blanks and line ends is left.
  bool AtEnd() {
    SkipBlanksAndLineEnds();
    return pos_ >= text_.size();
  }

  // The rest of the current line (trailing blanks dropped); moves to the next
  // line. False at the end of the text.
  bool Line(std::string& out) {
    if (pos_ >= text_.size()) return false;
    size_t start = pos_;
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
    std::string_view s = text_.substr(start, pos_ - start);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    out.assign(s);
    EndLine();
    return true;
  }

  // True when only blanks remain on the current line; moves to the next line then.
  bool LineIsDone() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && !IsLineEnd(text_[pos_])) return false;
    EndLine();
    return true;
  }

  // A number item: up to a comma, a blank or a line end, leading blanks and
  // line ends skipped, a comma after it taken with it.
  bool Number(double& value) {
    SkipBlanksAndLineEnds();
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsBlank(text_[pos_]) &&
           !IsLineEnd(text_[pos_]))
      ++pos_;
    auto parsed = data::ParseNumberToken(text_.substr(start, pos_ - start));
    if (!parsed) return false;
    value = *parsed;
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return true;
  }

  // A word item: up to a comma or a line end; empty text or a blank inside fails.
  bool Word(std::string& word) {
    SkipBlanksAndLineEnds();
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    std::string_view s = text_.substr(start, pos_ - start);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    if (s.empty()) return false;
    for (char c : s)
      if (IsBlank(c)) return false;
    word.assign(s);
    return true;
  }

  void SkipBlanksAndLineEnds() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) {
      if (IsLineEnd(text_[pos_]))
        EndLine();
      else
        ++pos_;
    }
  }

 private:
  // Steps over one line end (CR LF, LF or a lone CR), if there is one.
  void EndLine() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

bool ToSingle(double value, float& target) { return data::StoreSingle(value, target); }

// Splits a point line at blanks into exactly four numbers.
bool PointLine(std::string_view s, data::CurvePoint& point) {
  double v[4];
  int count = 0;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i >= s.size()) break;
    size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (count == 4) return false;
    auto parsed = data::ParseNumberToken(s.substr(start, i - start));
    if (!parsed) return false;
    v[count++] = *parsed;
  }
  return count == 4 && ToSingle(v[1], point.voidRatio) && ToSingle(v[2], point.stress) &&
         ToSingle(v[3], point.permeability);
}

// `err`: errno's value when the system refused.
MaterialRead Fail(MaterialRead read, DatabaseCode code, int line, std::string reason, int err = 0) {
  read.status = sys::Status::Failure(code, std::move(reason), err);
  read.line = line;
  return read;
}

// Cut or padded with blanks to `width` characters.
std::string Fit(std::string_view text, size_t width) {
  std::u32string s = forms::DecodeUtf8(text);
  s.resize(width, U' ');
  return forms::EncodeUtf8(s);
}

}  // namespace

MaterialRead ParseMaterialDatabase(std::string_view text, int lastRecord) {
  using Code = DatabaseCode;
  MaterialRead read;
  ItemReader in(text);
  if (in.AtEnd()) return Fail(std::move(read), Code::kEmpty, 1, "the file holds no record");
  do {
    SoilRecord r;
    double unused = 0, count = 0, value = 0;
    if (!in.Number(unused)) return Fail(std::move(read), Code::kMalformed, in.line(), "a number");
    if (!in.LineIsDone())
      return Fail(std::move(read), Code::kMalformed, in.line(), "the number alone on its line");
    if (!in.Line(r.site)) return Fail(std::move(read), Code::kMalformed, in.line(), "the site");
    if (!in.Number(unused)) return Fail(std::move(read), Code::kMalformed, in.line(), "a number");
    if (!in.Word(r.soilClass))
      return Fail(std::move(read), Code::kMalformed, in.line(), "the soil class, one word");
    if (!in.Number(unused)) return Fail(std::move(read), Code::kMalformed, in.line(), "a number");
    if (!in.Number(value) || !ToSingle(value, r.plasticityIndex))
      return Fail(std::move(read), Code::kMalformed, in.line(), "the plasticity index");
    if (!in.Number(value) || !ToSingle(value, r.initialVoidRatio))
      return Fail(std::move(read), Code::kMalformed, in.line(), "the initial void ratio");
    if (!in.Number(unused)) return Fail(std::move(read), Code::kMalformed, in.line(), "a number");
    if (!in.Number(count) || count < 1 || count != std::floor(count))
      return Fail(std::move(read), Code::kMalformed, in.line(), "the number of points");
    if (count > data::kMaxPoints)
      return Fail(std::move(read), Code::kTooManyPoints, in.line(), "more than 60 points");
    if (!in.LineIsDone())
      return Fail(std::move(read), Code::kMalformed, in.line(),
                  "the number of points at the end of its line");
    for (int j = 0; j < static_cast<int>(count); ++j) {
      in.SkipBlanksAndLineEnds();
      std::string line;
      data::CurvePoint point;
      int at = in.line();
      if (!in.Line(line) || !PointLine(line, point))
        return Fail(std::move(read), Code::kMalformed, at, "a point line of four numbers");
      r.points.push_back(point);
    }
    read.records.push_back(std::move(r));
    if (lastRecord >= 0 && static_cast<int>(read.records.size()) > lastRecord) return read;
  } while (!in.AtEnd());
  if (lastRecord >= 0)
    return Fail(std::move(read), Code::kMalformed, in.line(), "the chosen record");
  return read;
}

namespace {

MaterialRead ReadMaterialDatabaseAt(const std::string& path, int lastRecord) {
  MaterialRead read;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec)
    return Fail(std::move(read), DatabaseCode::kMissing, 0, "no such file");
  std::string text;
  sys::Status result = data::ReadWholeFile(path, text);
  if (!result.ok()) {
    return Fail(std::move(read), DatabaseCode::kUnreadable, 0, result.message(), result.error());
  }
  return ParseMaterialDatabase(text, lastRecord);
}

}  // namespace

MaterialRead ReadMaterialDatabase(const std::string& path, int lastRecord) {
  const std::string file = shipped::FindShippedFile(path);  // the user's own file wins
  MaterialRead read = ReadMaterialDatabaseAt(file, lastRecord);
  read.file = file;
  return read;
}

std::string SoilListEntry(const SoilRecord& record) {
  std::string index;
  data::AppendSingleField(index, record.plasticityIndex);
  if (!index.empty()) index.pop_back();  // the trailing blank
  return Fit(record.site, 25) + Fit(record.soilClass, 14) + Fit(index, 12) +
         Fit(FormatNumber(record.initialVoidRatio, DisplayForm::kFixed2), 5);
}

std::string DatabaseMessage(const MaterialRead& read) {
  using Code = DatabaseCode;
  if (read.ok()) return "";
  const std::string at = " (line " + std::to_string(read.line) + ").";
  // Named as it was tried: the bare name in the current folder, else its path.
  const std::string file = read.file.empty() ? kMaterialDatabaseFile : read.file;
  const std::string database = "The Material Property Database " + file;
  const std::string& share = shipped::ShareFolder();
  switch (read.status.CodeAs<Code>()) {
    case Code::kMissing:
      if (share.empty()) return Lines(database, "was not Found in the Current Directory.");
      return Lines(database, "was not Found in the Current Directory", "nor in " + share + ".");
    case Code::kUnreadable:
      return Lines(database, "can't be Read.");
    case Code::kEmpty:
      return Lines(database, "holds no Materials.");
    case Code::kMalformed:
      return Lines(database, "is not in the Expected Form" + at);
    case Code::kTooManyPoints:
      return Lines("A Material of the Database " + file + " has", "more than 60 Points" + at);
  }
  return "";
}

}  // namespace screens
