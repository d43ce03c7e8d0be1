#include "plotter/csv_writer.h"
#include "plotter/test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "plotter/sketran.h"

namespace plotter {
namespace {

namespace fs = std::filesystem;
using graphics::DeviceOptions;

// RFC 4180: records end with CRLF, fields are separated by commas, a quoted
// field may hold commas, quotes (doubled) and line ends. False when the text
// breaks the form.
bool ReadCsv(const std::string& text, std::vector<std::vector<std::string>>& records) {
  records.clear();
  std::vector<std::string> record(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        record.back() += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        record.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && record.back().empty()) {
      quoted = true;
    } else if (c == ',') {
      record.emplace_back();
    } else if (c == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return false;
      records.push_back(record);
      record.assign(1, "");
      ++i;
    } else if (c == '\n' || c == '"') {
      return false;
    } else {
      record.back() += c;
    }
  }
  return !quoted && record.size() == 1 && record[0].empty();  // ends with CRLF
}

float Float(const std::string& field) {
  char* end = nullptr;
  const float v = std::strtof(field.c_str(), &end);
  EXPECT_TRUE(end && *end == '\0' && !field.empty()) << "not a number: '" << field << "'";
  return v;
}

// The results files read independently: every read starts on a new line and
// takes its values from as many lines as it needs (blanks, tabs or commas
// between them).
class FreeFormat {
 public:
  explicit FreeFormat(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }
  bool Read(std::vector<double>& values, std::size_t count) {
    values.clear();
    while (values.size() < count) {
      if (line_ >= lines_.size()) return false;
      std::string line = lines_[line_++];
      for (char& c : line) c = (c == ',' || c == '\t') ? ' ' : c;
      std::istringstream fields(line);
      for (std::string f; values.size() < count && fields >> f;)
        values.push_back(std::strtod(f.c_str(), nullptr));
    }
    return true;
  }
  void Rewind() { line_ = 0; }

 private:
  std::vector<std::string> lines_;
  std::size_t line_ = 0;
};

// A curve as the results files give it and the frame it goes on.
struct Curve {
  int frame;
  float time;
  std::vector<float> y, x;
};

// The curves of a profile file, pass by pass, numbering the frames on.
std::vector<std::vector<Curve>> ProfileCurves(const std::string& text, int plotKind, int& frame,
                                              std::vector<double>& levels) {
  std::vector<std::vector<Curve>> passes(3);
  FreeFormat f(text);
  std::vector<double> v;
  for (int q = 1; q <= 3; ++q) {
    f.Rewind();
    if (plotKind == 1) {
      f.Read(v, 1);
      levels.assign(static_cast<std::size_t>(v[0]), 0);
      for (double& level : levels) {
        f.Read(v, 1);
        level = v[0];
      }
    }
    for (;;) {
      if (!f.Read(v, 1) || v[0] <= 0) break;
      const int count = static_cast<int>(v[0]);
      Curve c;
      if (!f.Read(v, 1)) break;
      c.time = static_cast<float>(v[0]);
      bool complete = true;
      for (int j = 0; j < count && complete; ++j) {
        complete = f.Read(v, 4);
        if (complete) {
          c.y.push_back(static_cast<float>(v[0]));
          c.x.push_back(static_cast<float>(v[q]));
        }
      }
      if (!complete) break;
      c.frame = ++frame;
      passes[q - 1].push_back(c);
    }
    if (passes[q - 1].empty()) break;  // the file has nothing to plot
  }
  return passes;
}

Curve HistoryCurve(const std::string& text, int& frame) {
  FreeFormat f(text);
  std::vector<double> v;
  Curve c;
  while (f.Read(v, 2)) {
    c.x.push_back(static_cast<float>(v[0]));
    c.y.push_back(static_cast<float>(v[1]));
  }
  c.frame = c.x.empty() ? 0 : ++frame;
  return c;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ResultsCase {
  const char* name;
  std::string skc, skd, kvp;  // empty: the shipped DEMO file
};
void PrintTo(const ResultsCase& c, std::ostream* os) { *os << c.name; }

class CsvRunTest : public ::testing::TestWithParam<ResultsCase> {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<testing::WorkingFolder>("csv_test");
    ASSERT_TRUE(folder_->Made());
    dir_ = folder_->Path();
    const std::string examples = std::string(KV_SOURCE_DIR) + "/examples/";
    const ResultsCase& c = GetParam();
    const std::string* texts[3] = {&c.skc, &c.skd, &c.kvp};
    const char* extensions[3] = {".skc", ".skd", ".kvp"};
    for (int i = 0; i < 3; ++i) {
      texts_[i] = texts[i]->empty() ? ReadFile(examples + "DEMO" + extensions[i]) : *texts[i];
      std::ofstream("RUN" + std::string(extensions[i]), std::ios::binary) << texts_[i];
    }
  }
  void TearDown() override { folder_.reset(); }
  std::unique_ptr<testing::WorkingFolder> folder_;
  std::string dir_;
  std::string texts_[3];
};

// Every curve of every plot is in its CSV file, row by row, with the values
// of the results files (read back to the same floats), the point numbers,
// the block times and the frame it was drawn on; the levels in their own
// file. The memory device counts the frames the CSV names.
TEST_P(CsvRunTest, CurvesReadBackEqualTheResultsFiles) {
  DeviceOptions options(DeviceOptions::Kind::kMemory, "", 320, 240);
  SketranOptions sketran;
  sketran.csvDir = "csv/nested";
  graphics::Graphics graphics(options);
  std::istringstream in;
  std::ostringstream out;
  std::string failure;
  ASSERT_EQ(RunSketran({"RUN"}, graphics, in, out, sketran, &failure), 0) << failure;
  EXPECT_EQ(out.str(), "");

  int frame = 0;
  std::vector<double> foundationLevels, unused;
  const auto foundation = ProfileCurves(texts_[0], 1, frame, foundationLevels);
  const auto fill = ProfileCurves(texts_[1], 2, frame, unused);
  const Curve history = HistoryCurve(texts_[2], frame);
  EXPECT_EQ(static_cast<int>(graphics.PresentedFrames().size()), frame);

  const char* quantities[4] = {"", "excess_pore_water_pressure", "effective_stress", "void_ratio"};
  for (int kind = 1; kind <= 2; ++kind) {
    const auto& passes = kind == 1 ? foundation : fill;
    for (int q = 1; q <= 3; ++q) {
      const fs::path path = "csv/nested/RUN-" + CsvWriter::ProfileFile(kind, q) + ".csv";
      if (passes[q - 1].empty()) {
        EXPECT_FALSE(fs::exists(path)) << path;
        continue;
      }
      std::vector<std::vector<std::string>> rows;
      ASSERT_TRUE(ReadCsv(ReadFile(path), rows)) << path;
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "time", "point", "height_of_solids",
                                                   quantities[q]}));
      std::size_t r = 1;
      for (const Curve& c : passes[q - 1]) {
        for (std::size_t j = 0; j < c.y.size(); ++j, ++r) {
          ASSERT_LT(r, rows.size()) << path;
          ASSERT_EQ(rows[r].size(), 5u);
          EXPECT_EQ(std::stoi(rows[r][0]), c.frame) << path << " row " << r;
          EXPECT_EQ(Float(rows[r][1]), c.time) << path << " row " << r;
          EXPECT_EQ(std::stoi(rows[r][2]), static_cast<int>(j) + 1);
          EXPECT_EQ(Float(rows[r][3]), c.y[j]) << path << " row " << r;
          EXPECT_EQ(Float(rows[r][4]), c.x[j]) << path << " row " << r;
        }
      }
      EXPECT_EQ(r, rows.size()) << path;
    }
  }

  // The foundation's levels, as its file gives them, on the first frame of
  // each pass (and on every later new frame); the last one is not drawn.
  const fs::path levelsPath = "csv/nested/RUN-" + CsvWriter::LevelsFile(1) + ".csv";
  if (!foundation[0].empty()) {
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(ReadCsv(ReadFile(levelsPath), rows));
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "level", "height_of_solids", "drawn"}));
    ASSERT_EQ((rows.size() - 1) % foundationLevels.size(), 0u);
    std::vector<int> frames;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      const std::size_t i = (r - 1) % foundationLevels.size();
      EXPECT_EQ(std::stoi(rows[r][1]), static_cast<int>(i) + 1);
      EXPECT_EQ(std::strtod(rows[r][2].c_str(), nullptr), foundationLevels[i]);
      EXPECT_EQ(rows[r][3], i + 1 < foundationLevels.size() ? "1" : "0");
      if (i == 0) frames.push_back(std::stoi(rows[r][0]));
    }
    for (const auto& pass : foundation) {
      if (pass.empty()) continue;
      EXPECT_NE(std::find(frames.begin(), frames.end(), pass[0].frame), frames.end());
    }
  } else {
    EXPECT_FALSE(fs::exists(levelsPath));
  }

  const fs::path historyPath = std::string("csv/nested/RUN-") + CsvWriter::kHistoryFile + ".csv";
  if (history.x.empty()) {
    EXPECT_FALSE(fs::exists(historyPath));
  } else {
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(ReadCsv(ReadFile(historyPath), rows));
    // frame, time, point first, as in every curve file.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "time", "point", "surface_elevation"}));
    ASSERT_EQ(rows.size(), history.x.size() + 1);
    for (std::size_t j = 0; j < history.x.size(); ++j) {
      EXPECT_EQ(std::stoi(rows[j + 1][0]), history.frame);
      EXPECT_EQ(std::stoi(rows[j + 1][2]), static_cast<int>(j) + 1);
      EXPECT_EQ(Float(rows[j + 1][1]), history.x[j]);
      EXPECT_EQ(Float(rows[j + 1][3]), history.y[j]);
    }
  }
  for (const auto& e : fs::directory_iterator("csv/nested")) {
    EXPECT_EQ(e.path().extension(), ".csv");  // no temporary file left
    // One number form in every file, the levels' included: the shortest
    // that reads back to the same float (1.575, not 1.5750000476837158).
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(ReadCsv(ReadFile(e.path()), rows));
    for (std::size_t r = 1; r < rows.size(); ++r) {
      for (const std::string& field : rows[r]) {
        EXPECT_EQ(field, CsvNumber(Float(field))) << e.path() << " row " << r;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CsvRunTest,
    ::testing::Values(
        ResultsCase{"the shipped DEMO run", "", "", ""},
        ResultsCase{"free format: commas, tabs, exponents, values over two lines, extra values",
                    "2\n1.25E+00\n2.5\n3\n1.5e1\n0,5,50,2.125\n1\t6\t60\t2 99\n2 0\n70 2\n"
                    "3\n2.0E01\n0 4 50 1.999999\n1 5 60 2\n2 0 70 2\n",
                    "2\n10\n0 5 50 8\n1 0 20 9\n3\n20\n0 5 50 8\n1 3 30 8\n2 0 20 9\n"
                    "3\n30\n0 0.1 0.2 0.3\n1 1e-7 3.4e38 7\n2 -0 1 1\n",
                    "0 3 extra\n10, 2.5\n20 2.2\n"},
        ResultsCase{"a foundation without points, a history of single values", "1\n3.0\n0\n",
                    "1\n5\n0 1 2 3\n", "0\n3\n10\n2.5\n20\n"}));

// --csv alone chooses no picture: no terminal is needed, nothing is drawn,
// nobody waits, and the frames are still counted for the frame column.
TEST_P(CsvRunTest, CsvAloneDrawsNoPicture) {
  DeviceOptions options;  // no picture option, and the program writes CSV
  options.terminalWhenAlone = false;
  SketranOptions sketran;
  sketran.csvDir = "csv";
  graphics::Graphics graphics(options);
  std::istringstream in;  // no Return is ever read
  std::ostringstream out;
  ASSERT_EQ(RunSketran({"RUN", "/E"}, graphics, in, out, sketran), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(graphics.FramesPresented(), 1);
  const auto& pixels = graphics.Frame().pixels;
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()));
  EXPECT_TRUE(fs::exists(std::string("csv/RUN-") + CsvWriter::kHistoryFile + ".csv"));
}

// A file of the run given as a link is written where the link leads and the
// link stays; a named pipe of that name is refused and left as it is.
TEST(CsvWriterTargetTest, LinkFollowedPipeRefused) {
  const fs::path dir = fs::temp_directory_path() / ("kv_csv_target_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path history = dir / (std::string("RUN-") + CsvWriter::kHistoryFile + ".csv");
  const std::vector<float> times = {1.0f}, elevations = {2.0f};
  auto run = [&] {
    CsvWriter writer(dir.string(), "RUN");
    EXPECT_TRUE(writer.Open().ok());
    writer.HistoryCurve(1, times, elevations, 0);
    return writer.Close();
  };
  fs::create_symlink("real.csv", history);
  const sys::Status linked = run();
  EXPECT_TRUE(linked.ok()) << linked.message();
  EXPECT_TRUE(fs::is_symlink(history));
  std::ifstream real(dir / "real.csv");
  std::string header;
  std::getline(real, header);
  EXPECT_EQ(header, "frame,time,point,surface_elevation\r");
  fs::remove(history);
  ASSERT_EQ(::mkfifo(history.c_str(), 0644), 0);
  EXPECT_EQ(run().message(), history.string() + ": not a regular file: a named pipe");
  EXPECT_EQ(fs::symlink_status(history).type(), fs::file_type::fifo);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no .part
  fs::remove_all(dir);
}

TEST(CsvNumberTest, ShortestFormThatReadsBackToTheSameFloat) {
  const float values[] = {0.0F,
                          -0.0F,
                          0.1F,
                          1.0F / 3,
                          1207.76F,
                          -84.227F,
                          1e-7F,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          16777217.0F};
  for (float v : values) {
    const std::string text = CsvNumber(v);
    EXPECT_EQ(text.find_first_of(", "), std::string::npos) << text;
    const float back = std::strtof(text.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
  }
  EXPECT_EQ(CsvNumber(0.1F), "0.1");
  EXPECT_EQ(CsvNumber(30.0F), "30");
  EXPECT_EQ(CsvNumber(-84.227F), "-84.227");
}

}  // namespace
}  // namespace plotter
