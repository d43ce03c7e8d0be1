/*
 * Turns the text of a fixed-layout database file into records, or into one status that says why it
 * was refused. The Read functions pass their parser to ReadDatabase, which finds and loads the
 * file; the parser runs ParseRecords, which cuts the text into lines, groups them and has a lambda
 * fill each record through ReadNumbers. Lines are views into the caller's text, so that text must
 * outlive the parse; the site name is copied out. A failure ends the read and leaves the record
 * list empty.
 */
#include "screens/climate_database.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "data/file_io.h"
#include "data/number_text.h"
#include "forms/screen_buffer.h"
#include "screens/conventions.h"
#include "shipped/shipped_files.h"

namespace screens {
namespace {

constexpr size_t kDesiccationLines = 4;
constexpr size_t kClimateLines = 2 + data::kMonths;

// Cuts at CR, LF or CR LF and keeps empty lines, so an index in the result still matches the line
// number in the file. "a\r\n\nb" gives "a", "" and "b": the LF after the CR is skipped as part of
// the same line end, the next LF closes an empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Only a last line without its line end is left here; a text that ends in a line end adds no
  // empty line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// True for an empty line too, since all_of holds on an empty range.
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The lines of the records: without the blank lines (and a Ctrl-Z) that
// editors and old systems leave after the last one.
std::vector<std::string_view> RecordLines(std::string_view text) {
  while (!text.empty() && text.back() == '\x1a') text.remove_suffix(1);
  // The end marks are gone by now. One left on a line of its own would count as text and shield
  // the blank lines before it from removal.
  std::vector<std::string_view> lines = SplitLines(text);
  while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();
  return lines;
}

std::string LineNumber(size_t index) { return std::to_string(index + 1); }

sys::Status Malformed(std::string reason) {
  return sys::Status::Failure(DatabaseCode::kMalformed, std::move(reason));
}

// Reads exactly `count` blank-separated numbers of line `index` into `values`;
// else kMalformed with the reason.
sys::Status ReadNumbers(std::string_view line, size_t index, size_t count, float* values) {
  auto form = [index] {
    return Malformed("Line " + LineNumber(index) + " is not in the expected form.");
  };
  // A comma refuses the whole line before any token is parsed, so the answer does not hang on how
  // the number parser treats "40,25".
  if (line.find(',') != std::string_view::npos) return form();
  size_t found = 0, pos = 0;
  while (true) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos == line.size()) break;
    size_t end = pos;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    std::optional<double> value = data::ParseNumberToken(line.substr(pos, end - pos));
    // The count is tested before the store below, so a surplus number never writes past the end of
    // `values`. Too few numbers, or a blank line, are caught after the loop.
    if (!value || found == count) return form();
    if (!data::StoreSingle(*value, values[found]))
      return Malformed("Line " + LineNumber(index) +
                       " holds a number beyond the single-precision range.");
    ++found;
    pos = end;
  }
  return found == count ? sys::Status::Ok() : form();
}

// Splits the text into records of `size` lines and hands each to `parse`
// (the record's lines and the index of its first line), which returns ok or
// kMalformed with the reason it failed.
template <typename Record, typename Parse>
DatabaseRead<Record> ParseRecords(std::string_view text, size_t size, Parse parse) {
  DatabaseRead<Record> read;
  std::vector<std::string_view> lines = RecordLines(text);
  if (lines.empty()) {
    read.status = sys::Status::Failure(DatabaseCode::kEmpty, "The file is empty.");
    return read;
  }
  // Gathered apart from `read` and handed over after the last record, so an early return carries
  // no partial list.
  std::vector<Record> records;
  for (size_t first = 0; first < lines.size(); first += size) {
    // Tested only when another line is waiting, so a file of exactly kMaxDatabaseRecords records
    // passes.
    if (records.size() == static_cast<size_t>(kMaxDatabaseRecords)) {
      read.status = Malformed("The file holds more than " + std::to_string(kMaxDatabaseRecords) +
                              " records.");
      return read;
    }
    // The last record may be short: with 7 lines and a size of 4, the second record starts at 4
    // and has 3 lines. `parse` must not read past this count.
    const size_t available = std::min(size, lines.size() - first);
    Record record;
    // The lines that are there are parsed before the record is called short, so a malformed line
    // is reported ahead of the early end of the file.
    sys::Status failure = parse(&lines[first], available, first, record);
    if (failure.ok() && available < size)
      failure = Malformed("The file ends inside a record (after line " +
                          LineNumber(lines.size() - 1) + ").");
    if (!failure.ok()) {
      read.status = std::move(failure);
      return read;
    }
    records.push_back(std::move(record));
  }
  read.records = std::move(records);
  return read;
}

template <typename Record, typename Parse>
DatabaseRead<Record> ReadDatabase(const std::string& directory, const char* fileName, Parse parse) {
  DatabaseRead<Record> read;
  // The current folder first; when it has none, the share folder's copy.
  const std::vector<std::string> folders =
      directory == "." ? shipped::SearchFolders() : std::vector<std::string>{directory};
  std::string path;
  size_t folder = 0;
  // The search stops at the first folder that has the name, even if that file then proves
  // unreadable or malformed; a damaged file in the current folder is not replaced by the shared
  // copy. `folder` keeps the index of the hit for the prefix below.
  for (; folder < folders.size(); ++folder)
    if (!(path = FindDatabaseFile(folders[folder], fileName)).empty()) break;
  if (path.empty()) {
    read.status = sys::Status::Failure(
        DatabaseCode::kMissing,
        folders.size() > 1 ? "The file is not in the current directory nor in " + folders[1] + "."
                           : "The file is not in the current directory.");
    return read;
  }
  std::string text;
  sys::Status file = data::ReadWholeFile(path, text);
  if (!file.ok()) {
    read.status =
        sys::Status::Failure(DatabaseCode::kUnreadable,
                             "The file cannot be read (" + file.message() + ").", file.error());
  } else {
    read = parse(text);
  }
  // A fault of the shipped copy names that copy.
  if (folder > 0) read.status = read.status.WithPrefix(path + ": ");
  return read;
}

}  // namespace

DatabaseRead<DesiccationRecord> ParseDesiccationDatabase(std::string_view text) {
  return ParseRecords<DesiccationRecord>(
      text, kDesiccationLines,
      [](const std::string_view* line, size_t count, size_t first, DesiccationRecord& r) {
        // Each array is exactly as long as the count passed with it to ReadNumbers. The leading
        // number is checked like the rest before it is dropped, so a bad one still refuses the
        // file.
        float ignored[1], index[2], values[4];
        sys::Status failure = ReadNumbers(line[0], first, 1, ignored);
        if (!failure.ok()) return failure;
        if (count > 1) r.site = std::string(line[1]);
        if (count > 2 && !(failure = ReadNumbers(line[2], first + 2, 2, index)).ok())
          return failure;
        if (count > 3 && !(failure = ReadNumbers(line[3], first + 3, 4, values)).ok())
          return failure;
        // A short record leaves `index` or `values` unfilled, so nothing is copied from them. The
        // status is ok at this point, and ParseRecords adds the message about the early end.
        if (count < kDesiccationLines) return failure;
        r.plasticityIndex = index[1];
        r.desiccationLimit = values[1];
        r.shrinkageLimit = values[2];
        r.maxDryingDepth = values[3];
        return failure;
      });
}

DatabaseRead<ClimateRecord> ParseClimateDatabase(std::string_view text) {
  return ParseRecords<ClimateRecord>(
      text, kClimateLines,
      [](const std::string_view* line, size_t count, size_t first, ClimateRecord& r) {
        float ignored[1], month[3];
        sys::Status failure = ReadNumbers(line[0], first, 1, ignored);
        if (!failure.ok()) return failure;
        if (count > 1) r.site = std::string(line[1]);
        for (size_t m = 0; m < data::kMonths && m + 2 < count; ++m) {
          failure = ReadNumbers(line[m + 2], first + m + 2, 3, month);
          if (!failure.ok()) return failure;
          r.evaporation[m] = month[1];
          r.rainfall[m] = month[2];
        }
        return failure;
      });
}

std::string FindDatabaseFile(const std::string& directory, const std::string& fileName) {
  namespace fs = std::filesystem;
  // The error_code overloads report through `ec` where the others would throw. A directory that
  // cannot be opened skips the loop below, and the result is "".
  std::error_code ec;
  fs::path exact = fs::path(directory) / fileName;
  // A folder of the exact name does not pass here, but the scan below can still return it, so the
  // caller reports an unreadable file and not a missing one.
  if (fs::is_regular_file(exact, ec)) return exact.string();
  auto lower = [](std::string s) {
    // Through unsigned char, because std::tolower is undefined for a negative char such as a byte
    // of a UTF-8 name.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string wanted = lower(fileName);
  // A regular file before anything else of that name, then the first in name
  // order, so the choice does not depend on the order of the directory.
  std::string found;
  bool foundRegular = false;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (lower(name) != wanted) continue;
    std::error_code kindError;
    const bool regular = it->is_regular_file(kindError);
    // Three ways to replace the choice: there is none yet, this is the first regular file, or both
    // are of the same kind and this name sorts earlier. A non-regular entry cannot displace a
    // regular one.
    if (found.empty() || (regular && !foundRegular) ||
        (regular == foundRegular && name < fs::path(found).filename().string())) {
      found = it->path().string();
      foundRegular = regular;
    }
  }
  return found;
}

DatabaseRead<DesiccationRecord> ReadDesiccationDatabase(const std::string& directory) {
  return ReadDatabase<DesiccationRecord>(directory, kDesiccationDatabaseFile,
                                         ParseDesiccationDatabase);
}

DatabaseRead<ClimateRecord> ReadClimateDatabase(const std::string& directory) {
  return ReadDatabase<ClimateRecord>(directory, kClimateDatabaseFile, ParseClimateDatabase);
}

std::string FitSiteName(std::string_view site, int width) {
  // Decoded first, so that the cut and the fill count characters; cutting the UTF-8 bytes could
  // split one. `width` must be zero or more, as it is cast to size_t.
  std::u32string chars = forms::DecodeUtf8(site);
  if (static_cast<int>(chars.size()) > width) chars.resize(static_cast<size_t>(width));
  for (char32_t& c : chars)
    if (c < 0x20 || c == 0x7f) c = U' ';
  chars.resize(static_cast<size_t>(width), U' ');
  return forms::EncodeUtf8(chars);
}

std::string DatabaseErrorMessage(const std::string& fileName, const std::string& reason) {
  return Lines("The Database File " + fileName + " cannot be Used:", reason);
}

}  // namespace screens
