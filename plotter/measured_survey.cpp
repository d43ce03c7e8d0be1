#include "plotter/measured_survey.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace plotter {

namespace {

// A survey is a few hundred rows; anything far larger is not one.
constexpr std::streamsize kMaxSurveyBytes = 16 * 1024 * 1024;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits one CSV row into fields (RFC 4180 quoting, "" for a quote inside).
// False for an unterminated quote.
bool SplitRow(std::string_view row, std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  bool quoted = false, wasQuoted = false;
  for (size_t i = 0; i < row.size(); ++i) {
    char c = row[i];
    if (quoted) {
      if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && Trim(field).empty()) {
      quoted = wasQuoted = true;
      field.clear();
    } else if (c == ',') {
      fields.push_back(wasQuoted ? field : std::string(Trim(field)));
      field.clear();
      wasQuoted = false;
    } else {
      field += c;
    }
  }
  if (quoted) return false;
  fields.push_back(wasQuoted ? field : std::string(Trim(field)));
  return true;
}

bool ParseNumber(std::string_view text, double& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The column a header field names, "time" or "elevation" in any case, perhaps with a unit in
// parentheses or after a space ("time (days)", "Elevation ft"); empty for anything else.
std::string HeaderColumn(std::string_view field) {
  field = Trim(field);
  const size_t unit = field.find_first_of(" \t(");
  std::string name(field.substr(0, unit));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "time" || name == "elevation" ? name : std::string();
}

using SurveyRead = sys::Result<std::vector<SurveyPoint>>;

SurveyRead Failure(std::string_view name, int line, const std::string& why) {
  return SurveyRead::Failed(sys::Status::Failure(
      sys::Code::kCorruption, std::string(name) + ", line " + std::to_string(line) + ": " + why));
}

// A survey file that cannot be read whole; `err`: errno's value or 0.
SurveyRead FileFailure(sys::Code code, const std::string& path, const char* why, int err = 0) {
  return SurveyRead::Failed(sys::Status::Failure(code, path + ": " + why, err));
}

// A row a spreadsheet of another locale wrote: semicolons between the fields
// (and then, mostly, decimal commas). Said as such, since the number or field
// count it fails on would puzzle. Only a row whose parts between semicolons
// are all column names or numbers (a decimal comma allowed) is taken for one.
bool DecimalComma(std::string_view field);
std::string HeaderColumn(std::string_view field);
bool SemicolonSeparated(std::string_view row) {
  if (row.find(';') == std::string_view::npos) return false;
  while (true) {
    const std::size_t semicolon = row.find(';');
    const std::string_view part = Trim(row.substr(0, semicolon));
    double value = 0;
    if (HeaderColumn(part).empty() && !ParseNumber(part, value) && !DecimalComma(part))
      return false;
    if (semicolon == std::string_view::npos) return true;
    row.remove_prefix(semicolon + 1);
  }
}
constexpr const char* kSemicolons =
    "the fields are separated by semicolons: save the survey with commas between the fields "
    "and \".\" for decimals";

// A field that is a number once a decimal comma becomes a point: "2,5".
bool DecimalComma(std::string_view field) {
  std::string text(Trim(field));
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  text[comma] = '.';
  double value = 0;
  return ParseNumber(text, value);
}
// Unquoted decimal commas split each number into two fields.
bool DigitsOnly(const std::vector<std::string>& fields) {
  for (const std::string& f : fields)
    if (f.empty() || f.find_first_not_of("0123456789+-") != std::string::npos) return false;
  return true;
}
constexpr const char* kDecimalCommas = "decimal commas are not read: write decimals with \".\"";

}  // namespace

sys::Result<std::vector<SurveyPoint>> ParseSurveyCsv(std::string_view text, std::string_view name) {
  std::vector<SurveyPoint> points;
  // A spreadsheet's "CSV UTF-8" starts with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  bool headerSeen = false;
  bool elevationFirst = false;
  std::vector<std::string> fields;
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    std::string_view content = Trim(line);
    if (content.empty() || content.front() == '#') continue;
    if (SemicolonSeparated(content)) return Failure(name, lineNumber, kSemicolons);
    if (!SplitRow(content, fields)) return Failure(name, lineNumber, "a quote is not closed");
    if (!headerSeen) {
      // Without a header that names them, swapped columns or a first row taken for the
      // header would go unnoticed.
      double number = 0;
      if (fields.size() == 2 && ParseNumber(fields[0], number) && ParseNumber(fields[1], number))
        return Failure(name, lineNumber, "no header row: expected time,elevation");
      const std::string first = fields.empty() ? "" : HeaderColumn(fields[0]);
      if (fields.size() != 2 || first.empty() || HeaderColumn(fields[1]).empty() ||
          first == HeaderColumn(fields[1]))
        return Failure(name, lineNumber, "the header row must name the columns time and elevation");
      headerSeen = true;
      elevationFirst = first == "elevation";
      continue;
    }
    if (fields.size() != 2) {
      const std::string found =
          "expected two fields, time and elevation, found " + std::to_string(fields.size());
      if ((fields.size() == 3 || fields.size() == 4) && DigitsOnly(fields))
        return Failure(name, lineNumber, found + " (" + kDecimalCommas + ")");
      return Failure(name, lineNumber, found);
    }
    const std::string& time = fields[elevationFirst ? 1 : 0];
    const std::string& elevation = fields[elevationFirst ? 0 : 1];
    SurveyPoint p;
    auto notANumber = [&](const char* what, const std::string& field) {
      std::string why = std::string("the ") + what + " \"" + field + "\" is not a number";
      if (DecimalComma(field)) why += std::string(" (") + kDecimalCommas + ")";
      return Failure(name, lineNumber, why);
    };
    if (!ParseNumber(time, p.time)) return notANumber("time", time);
    if (!ParseNumber(elevation, p.elevation)) return notANumber("elevation", elevation);
    points.push_back(p);
  }
  if (!headerSeen) return Failure(name, std::max(lineNumber, 1), "no header row");
  return SurveyRead::Of(std::move(points));
}

sys::Result<std::vector<SurveyPoint>> ReadSurveyFile(const std::string& path) {
  // A FIFO or a device would keep the run waiting for a writer, or reading for ever.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return FileFailure(sys::Code::kInvalidArgument, path, "not a regular file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileFailure(sys::Code::kIOError, path, "cannot be opened", errno);
  std::string text(static_cast<size_t>(kMaxSurveyBytes) + 1, '\0');
  in.read(text.data(), kMaxSurveyBytes + 1);
  if (in.bad()) return FileFailure(sys::Code::kIOError, path, "cannot be read", errno);
  text.resize(static_cast<size_t>(in.gcount()));
  if (static_cast<std::streamsize>(text.size()) > kMaxSurveyBytes) {
    return FileFailure(sys::Code::kInvalidArgument, path, "larger than any survey (over 16 MB)");
  }
  return ParseSurveyCsv(text, path);
}

SurveyComparer::SurveyComparer(std::vector<SurveyPoint> survey) : survey_(std::move(survey)) {
  std::stable_sort(survey_.begin(), survey_.end(),
                   [](const SurveyPoint& a, const SurveyPoint& b) { return a.time < b.time; });
}

void SurveyComparer::Compare(double time, double computed, double measured) {
  result_.rows.push_back({time, measured, true, computed});
  const double d = computed - measured;
  sum_ += d * d;
  ++result_.compared;
}

void SurveyComparer::Add(double time, double elevation) {
  for (; next_ < survey_.size() && survey_[next_].time <= time; ++next_) {
    const SurveyPoint& s = survey_[next_];
    if (s.time == time) {
      Compare(s.time, elevation, s.elevation);
    } else if (!started_) {
      ++result_.outside;  // before the first computed time
      result_.rows.push_back({s.time, s.elevation, false, 0});
    } else {
      // Later than every point before, so previous_.time < s.time < time.
      const double f = (s.time - previous_.time) / (time - previous_.time);
      Compare(s.time, previous_.elevation + f * (elevation - previous_.elevation), s.elevation);
    }
  }
  started_ = true;
  previous_ = {time, elevation};
}

SurveyComparison SurveyComparer::Finish() const {
  SurveyComparison c = result_;
  c.outside += static_cast<int>(survey_.size() - next_);
  for (std::size_t i = next_; i < survey_.size(); ++i)
    c.rows.push_back({survey_[i].time, survey_[i].elevation, false, 0});
  c.rms = c.compared > 0 ? std::sqrt(sum_ / c.compared) : 0;
  return c;
}

SurveyComparison CompareWithHistory(const std::vector<SurveyPoint>& survey,
                                    const std::vector<HistoryPoint>& history) {
  SurveyComparer comparer(survey);
  for (const HistoryPoint& h : history) comparer.Add(h.time, h.elevation);
  return comparer.Finish();
}

}  // namespace plotter
