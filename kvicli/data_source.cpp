/*
 * Turns a name from the command line into text, the text into a problem, and the problem into
 * findings. ReadSource chooses between standard input, a stream and the data files' own reader.
 * LoadDataFile parses the text as input data, or again as restart data if the first reader says it
 * is the other kind, and leaves status, kind and line in a LoadedFile. FindingsOf works on that
 * result and needs its problem, so callers must deal with an unreadable file first.
 */
#include "kvicli/data_source.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_file.h"
#include "data/file_io.h"
#include "data/restart_file.h"

namespace kvi {

namespace {

// A stream read to its end within the size limit of a data file.
sys::Status ReadStream(std::istream& in, std::string& text) {
  text.clear();
  char buffer[65536];
  // The last read usually comes up short and fails, but gcount still tells how many bytes arrived.
  // With 70000 bytes, the first pass takes 65536 and the failing second one 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto got = static_cast<size_t>(in.gcount());
    // Tested before appending, so text never grows beyond the limit.
    if (text.size() + got > data::kMaxDataFileBytes) {
      return data::FileFailure("cannot read file: it is too large for a data file");
    }
    text.append(buffer, got);
  }
  if (in.bad()) return data::FileFailure("cannot read file: read error");
  return sys::Status::Ok();
}

}  // namespace

std::string InputName(const std::string& name) { return name == kStdinName ? "<stdin>" : name; }

sys::Status ReadSource(const std::string& source, std::istream& in, std::string& text) {
  if (source == kStdinName) return ReadStream(in, text);
  // A pipe or a terminal named by a path (/dev/stdin, a FIFO, process substitution) is read as
  // a stream; every other kind of file goes through the data files' own reader and its refusals.
  std::error_code ec;
  // If the type cannot be found out, the name goes to ReadWholeFile, which then gives the reason.
  const auto type = std::filesystem::status(source, ec).type();
  if (!ec &&
      (type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::character)) {
    std::ifstream pipe(source, std::ios::binary);
    if (!pipe) return data::FileFailure("cannot open file: " + std::string(std::strerror(errno)));
    return ReadStream(pipe, text);
  }
  return data::ReadWholeFile(source, text);
}

LoadedFile LoadDataFile(const std::string& name, std::istream& in) {
  LoadedFile file;
  LoadDataFile(name, in, file);
  return file;
}

void LoadDataFile(const std::string& name, std::istream& in, LoadedFile& file) {
  file.status = sys::Status::Ok();
  file.kind = DataKind::kInputData;
  file.line = 0;
  std::string& text = file.text;
  if (const sys::Status opened = ReadSource(name, in, text); !opened.ok()) {
    file.status = sys::Status::Failure(LoadCode::kUnreadable, opened.message(), opened.error());
    file.problem.reset();
    file.lines.reset();
    return;
  }
  // The problem and the lines of the file before are used again: allocating and clearing them
  // anew cost more than reading a typical file.
  auto fresh = [&file] {
    // The lines are built on this very problem, so the two are made together.
    if (!file.problem) {
      file.problem = std::make_unique<data::ProblemData>();
      file.lines = std::make_unique<data::SourceLines>(*file.problem);
      return;
    }
    data::ResetProblemData(*file.problem);
    file.lines->Reset();
  };
  fresh();
  sys::Status read = data::ReadDataText(*file.problem, text, file.lines.get());
  // The second call of fresh clears what the first attempt left behind, in the problem as well as
  // in the lines.
  if (read.Is(data::FileCode::kOtherKind)) {
    file.kind = DataKind::kRestartData;
    fresh();
    read = data::ReadRestartText(*file.problem, text, file.lines.get());
  }
  // Incorrect data was still read whole, so the status stays Ok and FindingsOf reports what is
  // wrong with it.
  if (!read.ok() && !read.Is(data::FileCode::kDataIncorrect)) {
    file.line = file.lines->failureLine();
    file.status = sys::Status::Failure(LoadCode::kMalformed, file.lines->failure().empty()
                                                                 ? read.message()
                                                                 : file.lines->failure());
  }
}

LoadedFile LoadDataFile(const std::string& path) {
  std::istringstream none;
  // "./-" names a file called "-" without matching kStdinName, so the empty stream is never read.
  return LoadDataFile(path == kStdinName ? "./-" : path, none);
}

std::vector<data::Finding> FindingsOf(const LoadedFile& file, bool warnings) {
  const data::ProblemData& pd = *file.problem;
  const data::SourceLines* lines = file.lines.get();
  const bool restart = file.kind == DataKind::kRestartData;
  std::vector<data::Finding> all;
  if (lines) all = data::ReadingFindings(*lines);
  auto append = [&all](std::vector<data::Finding> more) {
    for (data::Finding& f : more) all.push_back(std::move(f));
  };
  // A malformed file is filled only in part, and checking it would report values that were simply
  // not reached.
  if (!file.status.ok()) return all;
  append(restart ? data::CheckRestartFindings(pd, lines)
                 : data::CheckFindings(pd, data::CheckMode::kFull, lines));
  append(restart ? data::RestartScreenRuleFindings(pd, lines)
                 : data::ScreenRuleFindings(pd, lines));
  if (warnings) {
    append(restart ? data::RestartWarnings(pd, lines) : data::InputDataWarnings(pd, lines));
  }
  return all;
}

}  // namespace kvi
