/*
 * Builds one HTML page for a run: Start prepares the folder and attaches a device to the graphics,
 * Follow passes the plot state on to that device, and Finish gathers the run's CSV files, adds
 * tables and notes, and writes index.html. Start must succeed before the other two have any
 * effect. The CSV files come from the caller's folder or, when none is given, from a scratch
 * folder that lives until Finish has read it or the page is destroyed.
 */
#include "plotter/run_page.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "graphics/output_files.h"

namespace plotter {
namespace {

// The plots in the order the run draws them, as the letter selects them.
std::vector<std::string> PlotNames(char letter) {
  // Lower case letters select like upper case ones. Any letter other than C, D or E gives all
  // three plots.
  const char l = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
  if (l == 'C') return {"Compressible foundation"};
  if (l == 'D') return {"Dredged fill"};
  if (l == 'E') return {"Surface elevation history"};
  return {"Compressible foundation", "Dredged fill", "Surface elevation history"};
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The binary mode above keeps the line ends as they are on disk, because the same text is
  // offered as a download.
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The rows of a CSV text as fields (no quoted fields: the CSV writer writes none).
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without a line end is still taken; pos then passes the size and the loop ends.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty fields are kept: "a,,b" gives three fields, and "a," gives two.
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
         start = comma + 1) {
      fields.push_back(line.substr(start, comma - start));
    }
    fields.push_back(line.substr(start));
    rows.push_back(std::move(fields));
  }
  return rows;
}

}  // namespace

RunPage::~RunPage() { RemoveScratch(); }

void RunPage::RemoveScratch() {
  // scratch_ is set only for a folder Start made itself, so a folder named by the caller is not
  // removed. Clearing it below makes a second call, from the destructor after Finish, do nothing.
  if (scratch_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
  scratch_.clear();
}

sys::Status RunPage::Start(graphics::Graphics& graphics, const std::string& dir,
                           const std::string& name, int delayMs, char optionLetter,
                           const std::string& csvDir) {
  sys::Status status = graphics::PrepareFolder(dir);
  if (!status.ok()) return status;
  dir_ = dir;
  name_ = name;
  csvDir_ = csvDir;
  if (csvDir_.empty()) {
    std::string pattern = dir + "/.sketran-csv-XXXXXX";
    // mkdtemp writes the name it chose over the X characters, so pattern holds the real folder
    // name afterwards. On failure page_ is still null, and a later Finish returns Ok without
    // writing.
    if (!::mkdtemp(pattern.data())) {
      return graphics::SystemFailure(dir, errno);
    }
    scratch_ = csvDir_ = pattern;
  }
  page_ = std::make_unique<HtmlPage>(name, delayMs);
  const std::vector<std::string> names = PlotNames(optionLetter);
  // Plots are numbered from 1 in drawing order, so with the letter D alone "Dredged fill" is plot
  // 1.
  for (std::size_t i = 0; i < names.size(); ++i) page_->NamePlot(static_cast<int>(i) + 1, names[i]);
  auto device = std::make_unique<HtmlDevice>(*page_);
  // The graphics object takes ownership below, so the plain pointer for Follow is taken before the
  // move. It must not be used once that device is gone.
  device_ = device.get();
  graphics.AddDevice(std::move(device));
  return sys::Status::Ok();
}

void RunPage::Follow(const PlotState& state) {
  if (device_) device_->Follow(state);
}

sys::Status RunPage::Finish(const ComparedRuns* runs) {
  if (!page_) return sys::Status::Ok();
  // The CSV files of this run, in name order.
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(csvDir_, error)) {
    const std::string file = entry.path().filename().string();
    // For the name "run1" this keeps "run1-survey.csv" but not "run10-survey.csv". The size test
    // comes before the compare, whose start would wrap around for a name shorter than four
    // characters.
    if (file.rfind(name_ + "-", 0) == 0 && file.size() > 4 &&
        file.compare(file.size() - 4, 4, ".csv") == 0) {
      files.push_back(entry.path());
    }
  }
  // A directory is listed in no set order; sorting keeps the downloads in the same order from run
  // to run.
  std::sort(files.begin(), files.end());
  bool surveyTable = false;
  for (const auto& path : files) {
    std::string text;
    if (!ReadText(path, text)) {
      return graphics::SystemFailure(path.string(), errno ? errno : EIO);
    }
    const std::string file = path.filename().string();
    if (file == name_ + "-survey.csv") {
      std::vector<std::vector<std::string>> rows = CsvRows(text);
      if (!rows.empty()) {
        // The first row becomes the header and the others the body. This has to be done before the
        // text is moved into the download below.
        HtmlTable table{"The survey beside the computed surface elevation", rows.front(), {}};
        table.rows.assign(rows.begin() + 1, rows.end());
        page_->AddTable(std::move(table));
        surveyTable = true;
      }
    }
    page_->AddDownload({file, std::move(text)});
  }
  // The texts are in memory by now, so the scratch folder can go. After an early return above, the
  // destructor removes it.
  RemoveScratch();
  if (runs) {
    if (!runs->otherBaseNames.empty()) {
      std::vector<std::string> lines{RunLabel(runs->mainBaseName) + ": the main run, solid"};
      const char* styles[] = {"dashed", "dotted", "dash-dot", "dash-dot-dot"};
      for (std::size_t i = 0; i < runs->otherBaseNames.size(); ++i) {
        // The styles repeat after four runs: the fifth other run is "dashed" again.
        lines.push_back(RunLabel(runs->otherBaseNames[i]) + ": " + styles[i % 4]);
      }
      page_->AddNotes("Runs compared", std::move(lines));
    }
    if (runs->compared) {
      std::vector<std::string> lines{ComparisonLine(runs->comparison)};
      page_->AddNotes("Survey", std::move(lines));
    }
    // The plain survey table is only a fallback for when no survey CSV gave rows above. %g keeps
    // six significant digits, so 1234567 shows as 1.23457e+06.
    if (runs->hasSurvey && !surveyTable) {
      HtmlTable table{"The survey", {"time", "measured"}, {}};
      for (const SurveyPoint& p : runs->survey) {
        char t[32], e[32];
        std::snprintf(t, sizeof t, "%g", p.time);
        std::snprintf(e, sizeof e, "%g", p.elevation);
        table.rows.push_back({t, e});
      }
      page_->AddTable(std::move(table));
    }
  }
  return graphics::WriteFileAtomically(dir_ + "/index.html", page_->Render());
}

}  // namespace plotter
