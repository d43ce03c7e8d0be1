// bench-links: kv_plotter
//
// SKETRAN against gnuplot on equal content, in three workloads, each a
// dredged fill file plotted in its three passes as PNG frames of 640 x 480:
//
//   Frames150   50 blocks of 200 points, each rising above the scale of the
//               one before: 150 frames of one curve each (the project's
//               figure of many releases)
//   Blocks500   500 such blocks: 1,500 frames
//   Pile100     100 blocks that stay within the first block's scale: they
//               pile up, so frame k of a pass holds k curves (300 frames)
//
// gnuplot (png terminal, one process for all frames) draws for every frame
// what SKETRAN's frame holds: every curve of the frame with lines and square
// markers in SKETRAN's colours, the light grey fill and the dark grey data
// box, the dashed grid with its labels, the level lines, the plot and axis
// titles, the time label and the prompt, on the same axis ranges.
//
//   BM_SketranPng/W    the built program: sketran --png DIR BENCH /D
//   BM_BeforePng/W, BM_BeforeFiles/O
//                      the same with the program SKETRAN_BEFORE names, when set
//   BM_GnuplotPng/W    gnuplot on a script of the same frames
//   BM_FloorPng        the physical floor: 1,500 small compressed frames
//                      (one PNG file of a plot frame, made beforehand),
//                      each written to a file of its own
//   BM_SketranLibrary  Frames150 drawn and written in this process
//   BM_SketranMemory   Frames150 drawn on the memory device (no PNG)
//   BM_SketranSvg      Frames150 as SVG files (--svg)
//   BM_SketranGif      Frames150 as one animated GIF (--gif)
//   BM_SketranCsv      the curves of Frames150 as CSV files, no picture
//   BM_SketranFiles/svg, BM_SketranFiles/gif, BM_SketranFiles/html
//                      Blocks500 (1,500 frames) by the built program as SVG
//                      files, as one animated GIF and as one web page
//                      (--html), side by side
//   BM_SketranCompared Frames150 on the memory device with the same file as
//                      a run beside it (--with): index, look-ups, second curves
//   BM_SketranDrawn/W/kept, BM_SketranDrawn/W/whole
//                      W drawn on a device that drops every frame (the
//                      drawing alone), starting each new frame from the kept
//                      background, and drawing every frame whole
//
// Each run starts from an empty output folder (emptied outside the timing),
// as a first run does. Items per second are frames per second;
// bench/compare_gnuplot.sh runs them interleaved and prints the figures per
// frame, the ratios and the distance from the floor.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/device.h"
#include "graphics/framebuffer.h"
#include "graphics/graphics.h"
#include "plotter/compared_runs.h"
#include "plotter/csv_writer.h"
#include "plotter/plot_context.h"
#include "plotter/results_plots.h"
#include "system/status.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPoints = 200;

struct Workload {
  const char* name;
  int blocks;
  bool rising;  // each block above the scale of the one before
  int Frames() const { return 3 * blocks; }
};
constexpr Workload kWorkloads[] = {
    {"Frames150", 50, true}, {"Blocks500", 500, true}, {"Pile100", 100, false}};

// Value of quantity q at point j of block b: a bulge that grows by more than
// one axis step from block to block, or shrinks a little when piling up.
double Value(const Workload& w, int b, int j, int q) {
  const double peak = w.rising ? 100.0 * (b + 1) + 50 : 150.0 * (1 - 0.004 * b);
  const double s = static_cast<double>(j) / (kPoints - 1);
  return peak * q * (0.2 + 0.8 * 4 * s * (1 - s));
}
double Height(const Workload& w, int b, int j) {
  return (w.rising ? 1.0 + 0.1 * b : 1.0) * j / (kPoints - 1);
}

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

// The repository, as the build folder's cache names it (else the current
// folder), for the shipped font.
std::string SourceDir() {
  std::ifstream cache(BuildDir() / "CMakeCache.txt");
  const std::string key = "kavro_tools_SOURCE_DIR:STATIC=";
  for (std::string line; std::getline(cache, line);) {
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  }
  return ".";
}

// SKETRAN's curve colours on a frame and the palette, for gnuplot.
std::string Colour(int index) {
  const graphics::Rgb& c = graphics::kPalette[std::min(index, 15)];
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}
int NextColour(int c) { return c > 15 ? 1 : c == 7 ? 9 : c + 1; }

// The gnuplot script of a workload: frame by frame what SKETRAN draws.
void WriteGnuplotScript(const Workload& w, const std::string& dir) {
  std::ofstream gp(dir + "/frames.gp");
  gp << "set terminal png size 640,480 font ',8'\nunset key\n"
        "set grid xtics ytics lt 0 lw 1 lc rgb '#aaaaaa' front\n"
        "set object 1 rectangle from screen 0,0 to screen 1,1 fc rgb '#aaaaaa' fs solid "
        "behind\n"
        "set object 2 rectangle from graph 0,0 to graph 1,1 fc rgb '#555555' fs solid behind\n"
        "set title 'DREDGED  FILL' font ',12' tc rgb '#0000aa'\n"
        "set ylabel \"HEIGHT\\nOF SOLIDS\" tc rgb '#0000aa'\n"
        "set label 2 'Press Return to Continue' at screen 0.4, 0.03 tc rgb '#0000aa'\n";
  const char* titles[] = {"EXCESS PORE WATER PRESSURE", "EFFECTIVE STRESS", "VOID RATIO"};
  int frame = 0;
  for (int q = 1; q <= 3; ++q) {
    std::vector<double> levels;
    double shownXMax = 0;
    int first = 0;  // first block of the frame
    for (int b = 0; b < w.blocks; ++b) {
      double xMax = 0, yMax = 0;
      for (int j = 0; j < kPoints; ++j) {
        xMax = std::max(xMax, Value(w, b, j, q));
        yMax = std::max(yMax, Height(w, b, j));
      }
      if (b == 0 || xMax > shownXMax) {
        first = b;
        const double step = xMax < 100 ? 10 : 100;
        shownXMax = step * std::trunc((xMax + step) / step);
        if (levels.empty() || (levels.back() < yMax && levels.size() < 25)) levels.push_back(yMax);
        gp << "unset arrow\n";
        for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
          gp << "set arrow " << i + 1 << " from graph 0, first " << levels[i]
             << " to graph 1, first " << levels[i] << " nohead lc rgb '#aa0000' front\n";
        }
        gp << "set xrange [0:" << shownXMax << "]\nset xtics " << shownXMax / 10
           << "\nset yrange [0:" << yMax << "]\nset ytics " << yMax / 10 << "\n";
      }
      char name[64];
      std::snprintf(name, sizeof name, "gnuplot/frame-%04d.png", ++frame);
      gp << "set output '" << dir << "/" << name << "'\nset xlabel '" << titles[q - 1]
         << "' tc rgb '#0000aa'\nset label 1 'Time: " << 10 * (b + 1)
         << ".' at screen 0.85, 0.52 tc rgb '#0000aa'\nplot ";
      int colour = 1;
      for (int k = first; k <= b; ++k) {
        gp << (k > first ? ", " : "") << "'-' with linespoints pt 4 ps 0.4 lc rgb '"
           << Colour(colour) << "'";
        colour = NextColour(colour);
      }
      gp << "\n";
      for (int k = first; k <= b; ++k) {
        for (int j = 0; j < kPoints; ++j) gp << Value(w, k, j, q) << " " << Height(w, k, j) << "\n";
        gp << "e\n";
      }
    }
  }
}

struct Workspace {
  std::string dir;
  Workspace(const Workload& w) {
    char pattern[] = "/tmp/bench_plotter_XXXXXX";
    dir = mkdtemp(pattern);
    std::ofstream skd(dir + "/BENCH.skd");
    for (int b = 0; b < w.blocks; ++b) {
      skd << kPoints << "\n" << 10.0 * (b + 1) << "\n";
      for (int j = 0; j < kPoints; ++j) {
        skd << Height(w, b, j) << " " << Value(w, b, j, 1) << " " << Value(w, b, j, 2) << " "
            << Value(w, b, j, 3) << "\n";
      }
    }
    std::ofstream(dir + "/BENCH.skc") << "0\n0\n";
    std::ofstream(dir + "/BENCH.kvp") << "";
    fs::copy_file(SourceDir() + "/examples/HELV.FON", dir + "/HELV.FON");
    WriteGnuplotScript(w, dir);
  }
  // BENCH_KEEP=1 keeps the folder, to look at the frames of both programs.
  ~Workspace() {
    if (!std::getenv("BENCH_KEEP")) fs::remove_all(dir);
  }
};

const Workspace& Work(int workload) {
  static std::vector<std::unique_ptr<Workspace>> spaces(std::size(kWorkloads));
  auto& space = spaces[static_cast<std::size_t>(workload)];
  if (!space) space = std::make_unique<Workspace>(kWorkloads[workload]);
  return *space;
}

std::string SketranPath() {
  if (const char* path = std::getenv("SKETRAN")) return path;
  return (BuildDir() / "sketran").string();
}

// Runs `command` once per iteration, `output` emptied before each run.
void Run(benchmark::State& state, const std::string& command, const std::string& output,
         int frames) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(output);
    fs::create_directory(output);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * frames);
}

// Skips the benchmark unless `dir` holds exactly the frames PREFIX-0001.png
// to the last one.
void CheckFrames(benchmark::State& state, const std::string& dir, const std::string& prefix,
                 int frames) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) count += entry.is_regular_file() ? 1 : 0;
  char last[64];
  std::snprintf(last, sizeof last, "/%s-%04d.png", prefix.c_str(), frames);
  if (count != frames || !fs::exists(dir + last)) {
    state.SkipWithError((dir + " does not hold the " + std::to_string(frames) + " frames").c_str());
  }
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void SketranPng(benchmark::State& state, int workload, const std::string& program) {
  const Workspace& w = Work(workload);
  const int frames = kWorkloads[workload].Frames();
  Run(state,
      "cd " + w.dir + " && " + program + " --png " + w.dir +
          "/sketran BENCH /D </dev/null >/dev/null",
      w.dir + "/sketran", frames);
  CheckFrames(state, w.dir + "/sketran", "BENCH", frames);
}

void GnuplotPng(benchmark::State& state, int workload) {
  const Workspace& w = Work(workload);
  const int frames = kWorkloads[workload].Frames();
  Run(state, "gnuplot " + w.dir + "/frames.gp >/dev/null 2>&1", w.dir + "/gnuplot", frames);
  CheckFrames(state, w.dir + "/gnuplot", "frame", frames);
}

// The 1,500 frames of Blocks500 through the output option `option`.
void SketranFiles(benchmark::State& state, const std::string& option, const std::string& program) {
  const Workspace& w = Work(1);
  // The animation is one file in the output folder.
  const std::string target = w.dir + "/files" + (option == "--gif" ? "/BENCH.gif" : "");
  Run(state,
      "cd " + w.dir + " && " + program + " " + option + " " + target +
          " BENCH /D </dev/null >/dev/null",
      w.dir + "/files", kWorkloads[1].Frames());
}

// BM_SketranPng/Frames150, BM_GnuplotPng/Frames150 and so on.
int RegisterWorkloads() {
  for (const char* option : {"svg", "gif", "html"}) {
    benchmark::RegisterBenchmark((std::string("BM_SketranFiles/") + option).c_str(), SketranFiles,
                                 std::string("--") + option, SketranPath())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", Fastest);
    if (const char* before = std::getenv("SKETRAN_BEFORE")) {
      benchmark::RegisterBenchmark((std::string("BM_BeforeFiles/") + option).c_str(), SketranFiles,
                                   std::string("--") + option, std::string(before))
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->ComputeStatistics("min", Fastest);
    }
  }
  for (int i = 0; i < static_cast<int>(std::size(kWorkloads)); ++i) {
    const std::string name = kWorkloads[i].name;
    benchmark::RegisterBenchmark(("BM_SketranPng/" + name).c_str(), SketranPng, i, SketranPath())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", Fastest);
    // SKETRAN_BEFORE names another build of the program (the one before a
    // change), measured in the same run.
    if (const char* before = std::getenv("SKETRAN_BEFORE")) {
      benchmark::RegisterBenchmark(("BM_BeforePng/" + name).c_str(), SketranPng, i,
                                   std::string(before))
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->ComputeStatistics("min", Fastest);
    }
    benchmark::RegisterBenchmark(("BM_GnuplotPng/" + name).c_str(), GnuplotPng, i)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", Fastest);
  }
  return 0;
}
const int kRegistered = RegisterWorkloads();

// The floor: writing 1,500 small compressed frames, each to a new file of
// its own (open, one write, close), from bytes made beforehand: a PNG file of
// the first frame SKETRAN writes for the Blocks500 workload.
void BM_FloorPng(benchmark::State& state) {
  constexpr int kFrames = 1500;
  const Workspace& w = Work(1);
  const std::string sample = w.dir + "/floor-sample";
  // A failed run leaves no sample frame, which the check below reports.
  if (std::system(("rm -rf " + sample + " && cd " + w.dir + " && " + SketranPath() + " --png " +
                   sample + " BENCH /D </dev/null >/dev/null")
                      .c_str()) != 0) {
  }
  std::ifstream in(sample + "/BENCH-0001.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    state.SkipWithError("no sample frame");
    return;
  }
  const std::string output = w.dir + "/floor";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(output);
    fs::create_directory(output);
    state.ResumeTiming();
    for (int i = 1; i <= kFrames; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/FLOOR-%04d.png", i);
      const int fd =
          ::open((output + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
          ::close(fd) != 0) {
        state.SkipWithError("cannot write a floor frame");
        break;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.counters["frame_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FloorPng)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Fastest);

// Frames150 drawn in this process and handed to one device (or, for CSV,
// to the CSV writer alone, which draws no picture): the cost of each device
// per frame on the same 150 frames. Memory is the plotter's own share (the
// device keeps a copy of every frame for tests).
enum class Output { kMemory, kPng, kSvg, kGif, kCsv, kCompared, kDropped };

// A device that takes each frame and keeps nothing: what is left is the
// drawing on the program's own thread.
class DroppingDevice : public graphics::Device {
 public:
  sys::Status Open(int&, int&) override { return sys::Status::Ok(); }
  sys::Status Present(const graphics::FinishedFrame&) override { return sys::Status::Ok(); }
};

void SketranLibrary(benchmark::State& state, Output output, int workload = 0,
                    bool keepBackgrounds = true) {
  const Workspace& w = Work(workload);
  const int frames = kWorkloads[workload].Frames();
  const std::string dir = w.dir + "/library";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
    graphics::DeviceOptions options;
    options.kind = output == Output::kMemory || output == Output::kCompared
                       ? graphics::DeviceOptions::Kind::kMemory
                       : graphics::DeviceOptions::Kind::kTerminal;
    if (output == Output::kPng) options.pngDir = dir;
    if (output == Output::kSvg) options.svgDir = dir;
    if (output == Output::kGif) options.gifFile = dir + "/BENCH.gif";
    if (output == Output::kCsv || output == Output::kDropped) options.terminalWhenAlone = false;
    options.keepBackgrounds = keepBackgrounds;
    graphics::Graphics g(options);
    if (output == Output::kDropped) g.AddDevice(std::make_unique<DroppingDevice>());
    std::unique_ptr<plotter::CsvWriter> csv;
    if (output == Output::kCsv) {
      csv = std::make_unique<plotter::CsvWriter>(dir, "BENCH");
      csv->Open();
    }
    g.EnterGraphicsMode();
    g.RegisterFonts(w.dir + "/*.fon");
    g.SetFrameName("BENCH");
    std::istringstream in;
    std::ostringstream out;
    plotter::ComparedRuns runs{w.dir + "/BENCH", {w.dir + "/BENCH"}, false, {}, false, {}};
    plotter::PlotterContext context{
        plotter::PlotState{}, g, in, out, csv.get(), output == Output::kCompared ? &runs : nullptr};
    context.state.screenMaxX = 639;
    context.state.screenMaxY = 479;
    const sys::Status outcome = plotter::PlotProfiles(context, 2, w.dir + "/BENCH.skd");
    g.LeaveGraphicsMode();
    if (csv) csv->Close();
    if (!outcome.ok()) state.SkipWithError(outcome.message().c_str());
    if (!g.Failure().ok()) state.SkipWithError(g.Failure().message().c_str());
    if (csv && !csv->Failure().ok()) state.SkipWithError(csv->Failure().message().c_str());
    if (g.FramesPresented() != frames) state.SkipWithError("not all frames presented");
  }
  state.SetItemsProcessed(state.iterations() * frames);
}
void BM_SketranLibrary(benchmark::State& state) { SketranLibrary(state, Output::kPng); }
BENCHMARK(BM_SketranLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_SketranMemory(benchmark::State& state) { SketranLibrary(state, Output::kMemory); }
BENCHMARK(BM_SketranMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_SketranSvg(benchmark::State& state) { SketranLibrary(state, Output::kSvg); }
BENCHMARK(BM_SketranSvg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_SketranGif(benchmark::State& state) { SketranLibrary(state, Output::kGif); }
BENCHMARK(BM_SketranGif)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_SketranCsv(benchmark::State& state) { SketranLibrary(state, Output::kCsv); }
BENCHMARK(BM_SketranCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_SketranCompared(benchmark::State& state) { SketranLibrary(state, Output::kCompared); }
BENCHMARK(BM_SketranCompared)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// BM_SketranDrawn/W/kept and BM_SketranDrawn/W/whole: every workload drawn on
// a device that drops the frames, starting each frame from the kept
// background, and drawing every frame whole.
int RegisterDrawn() {
  for (int i = 0; i < static_cast<int>(std::size(kWorkloads)); ++i) {
    for (const bool keep : {true, false}) {
      const std::string name =
          std::string("BM_SketranDrawn/") + kWorkloads[i].name + (keep ? "/kept" : "/whole");
      benchmark::RegisterBenchmark(name.c_str(), [i, keep](benchmark::State& state) {
        SketranLibrary(state, Output::kDropped, i, keep);
      })->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}
const int kDrawnRegistered = RegisterDrawn();

}  // namespace
