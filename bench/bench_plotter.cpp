// bench-links: kv_plotter
//
// SKETRAN against gnuplot on the same work: a dredged fill file of 50 blocks
// of 200 points, plotted in its three passes as 150 PNG frames of 640 x 480.
// Every block rises above the scale of the one before, so each frame holds one
// curve, and gnuplot (png terminal, one process for all frames) draws exactly
// those curves, one per frame, with lines, point markers and a grid.
//
//   BM_SketranPng      the built program: sketran --png DIR BENCH /D
//   BM_SketranLibrary  the same frames drawn and written in this process
//   BM_SketranMemory   the same frames drawn on the memory device (no PNG;
//                      the device keeps a copy of every frame for tests)
//   BM_GnuplotPng      gnuplot on a script of the same 150 frames
//
// Each run of a program starts from an empty output folder (emptied outside
// the timing), as a first run does: frames left from the run before would
// make the file system's flushing of replaced files part of the figure.
// Items per second are frames per second; the ratio of the two per-frame
// times is the speed-up (bench/compare_gnuplot.sh prints it, from several
// interleaved repetitions).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/graphics.h"
#include "plotter/plot_context.h"
#include "plotter/results_plots.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBlocks = 50;
constexpr int kPoints = 200;
constexpr int kFrames = 3 * kBlocks;

// Value of quantity q at point j of block b: a bulge that grows by more than
// one axis step from block to block.
double Value(int b, int j, int q) {
  const double peak = 100.0 * (b + 1) + 50;
  const double s = static_cast<double>(j) / (kPoints - 1);
  return peak * q * (0.2 + 0.8 * 4 * s * (1 - s));
}
double Height(int b, int j) { return (1.0 + 0.1 * b) * j / (kPoints - 1); }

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

struct Workspace {
  std::string dir;
  std::string fontDir;
  Workspace() {
    char pattern[] = "/tmp/bench_plotter_XXXXXX";
    dir = mkdtemp(pattern);
    std::ofstream skd(dir + "/BENCH.skd");
    for (int b = 0; b < kBlocks; ++b) {
      skd << kPoints << "\n" << 10.0 * (b + 1) << "\n";
      for (int j = 0; j < kPoints; ++j) {
        skd << Height(b, j) << " " << Value(b, j, 1) << " " << Value(b, j, 2) << " "
            << Value(b, j, 3) << "\n";
      }
    }
    std::ofstream(dir + "/BENCH.skc") << "0\n0\n";
    std::ofstream(dir + "/BENCH.kvp") << "";
    fs::copy_file(SourceDir() + "/examples/HELV.FON", dir + "/HELV.FON");

    std::ofstream gp(dir + "/frames.gp");
    gp << "set terminal png size 640,480\nset grid\nunset key\n"
          "set ylabel 'HEIGHT OF SOLIDS'\nset title 'DREDGED  FILL'\n";
    const char* titles[] = {"EXCESS PORE WATER PRESSURE", "EFFECTIVE STRESS", "VOID RATIO"};
    int frame = 0;
    for (int q = 1; q <= 3; ++q) {
      for (int b = 0; b < kBlocks; ++b) {
        char name[64];
        std::snprintf(name, sizeof name, "gnuplot/frame-%03d.png", ++frame);
        gp << "set output '" << dir << "/" << name << "'\nset xlabel '" << titles[q - 1]
           << "'\nset label 1 'Time: " << 10 * (b + 1) << ".' at screen 0.85, 0.5\n"
           << "plot '-' with linespoints pt 4 ps 0.5\n";
        for (int j = 0; j < kPoints; ++j) gp << Value(b, j, q) << " " << Height(b, j) << "\n";
        gp << "e\n";
      }
    }
  }
  ~Workspace() { fs::remove_all(dir); }
};

Workspace& Work() {
  static Workspace work;
  return work;
}

std::string SketranPath() {
  if (const char* path = std::getenv("SKETRAN")) return path;
  return (BuildDir() / "sketran").string();
}

// Runs `command` once per iteration, `output` emptied before each run.
void Run(benchmark::State& state, const std::string& command, const std::string& output) {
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
  state.SetItemsProcessed(state.iterations() * kFrames);
}

// Skips the benchmark unless `dir` holds exactly the frames PREFIX-001.png
// to PREFIX-150.png, numbered with `digits` digits.
void CheckFrames(benchmark::State& state, const std::string& dir, const std::string& prefix,
                 int digits) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) count += entry.is_regular_file() ? 1 : 0;
  char last[64];
  std::snprintf(last, sizeof last, "/%s-%0*d.png", prefix.c_str(), digits, kFrames);
  if (count != kFrames || !fs::exists(dir + last)) {
    state.SkipWithError((dir + " does not hold the 150 frames").c_str());
  }
}

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BM_SketranPng(benchmark::State& state) {
  const Workspace& w = Work();
  Run(state,
      "cd " + w.dir + " && " + SketranPath() + " --png " + w.dir +
          "/sketran BENCH /D </dev/null >/dev/null",
      w.dir + "/sketran");
  CheckFrames(state, w.dir + "/sketran", "BENCH", 4);
}
BENCHMARK(BM_SketranPng)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->ComputeStatistics("min", Fastest);

// The frames drawn in this process, written as PNG files (kPng) or kept in
// memory (kMemory: the plotter's own share, without the PNG encoder).
void SketranLibrary(benchmark::State& state, graphics::DeviceOptions::Kind kind) {
  const Workspace& w = Work();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(w.dir + "/library");
    state.ResumeTiming();
    graphics::DeviceOptions options;
    options.kind = kind;
    options.pngDir = w.dir + "/library";
    graphics::Graphics g(options);
    g.EnterGraphicsMode();
    g.RegisterFonts(w.dir + "/*.fon");
    g.SetFrameName("BENCH");
    std::istringstream in;
    std::ostringstream out;
    plotter::PlotterContext context{plotter::PlotState{}, g, in, out};
    context.state.screenMaxX = 639;
    context.state.screenMaxY = 479;
    const plotter::PlotOutcome outcome = plotter::PlotProfiles(context, 2, w.dir + "/BENCH.skd");
    if (outcome.stop) state.SkipWithError(outcome.message.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
void BM_SketranLibrary(benchmark::State& state) {
  SketranLibrary(state, graphics::DeviceOptions::Kind::kPng);
}
BENCHMARK(BM_SketranLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_SketranMemory(benchmark::State& state) {
  SketranLibrary(state, graphics::DeviceOptions::Kind::kMemory);
}
BENCHMARK(BM_SketranMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GnuplotPng(benchmark::State& state) {
  const Workspace& w = Work();
  Run(state, "gnuplot " + w.dir + "/frames.gp >/dev/null 2>&1", w.dir + "/gnuplot");
  CheckFrames(state, w.dir + "/gnuplot", "frame", 3);
}
BENCHMARK(BM_GnuplotPng)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->ComputeStatistics("min", Fastest);

}  // namespace
