// bench-links: kv_python kv_plotter
//
// Reading speed of a profile file: one pass as PlotProfiles makes it (the
// block header and time, then point lines of which only the height and the
// pass's column are converted, the other two checked), over a dredged fill
// file of about 64 MB in the fixed columns KAVRO writes. Bytes per second
// are per pass; BM_ReadPassAllColumns converts every column, for comparison.
// BM_ReadIntoColumns is the Python package's read of the whole file into its
// arrays, beside BM_ReadBytes, the floor of taking the file's bytes at all.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "plotter/results_reader.h"
#include "python/results_columns.h"

namespace {

constexpr int kBlocks = 4000;
constexpr int kPoints = 300;

struct ProfileFile {
  std::string path;
  std::int64_t bytes = 0;
  ProfileFile() {
    char pattern[] = "/tmp/bench_results_reader_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    path = dir + "/BIG.skd";
    std::FILE* f = std::fopen(path.c_str(), "w");
    for (int b = 0; b < kBlocks; ++b) {
      std::fprintf(f, "%6d\n%12.3f\n", kPoints, 30.0 * (b + 1));
      for (int j = 0; j < kPoints; ++j) {
        const double z = 0.15 * j;
        std::fprintf(f, "%10.4f%13.3f%13.3f%11.4f\n", z, 100.0 * z / (1 + z) + b,
                     159.12 - 0.4 * z + 0.01 * b, 4.7755 + 0.001 * j);
      }
    }
    std::fclose(f);
    bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  }
  ~ProfileFile() { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }
};

const ProfileFile& File() {
  static ProfileFile file;
  return file;
}

void ReadPass(benchmark::State& state, std::uint32_t columns) {
  const ProfileFile& file = File();
  std::ifstream in(file.path, std::ios::binary);
  plotter::ResultsReader reader(in);
  for (auto _ : state) {
    reader.Rewind();
    std::int16_t count = 0;
    float time = 0, line[4] = {};
    double sum = 0;
    while (reader.Read(count) == plotter::ReadStatus::kSuccess) {
      reader.Read(std::span<float>(&time, 1));
      for (int j = 0; j < count; ++j) {
        reader.Read(line, columns);
        sum += line[2];
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_ReadPass(benchmark::State& state) { ReadPass(state, 0b0101); }
BENCHMARK(BM_ReadPass)->Unit(benchmark::kMillisecond);

void BM_ReadPassAllColumns(benchmark::State& state) { ReadPass(state, 0b1111); }
BENCHMARK(BM_ReadPassAllColumns)->Unit(benchmark::kMillisecond);

void BM_ReadIntoColumns(benchmark::State& state) {
  const ProfileFile& file = File();
  for (auto _ : state) {
    kavro::ProfileColumns columns;
    if (const sys::Status read = kavro::ReadProfileColumns(file.path, 2, columns); !read.ok())
      state.SkipWithError(read.message().c_str());
    benchmark::DoNotOptimize(columns.blocks.data());
  }
  state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_ReadIntoColumns)->Unit(benchmark::kMillisecond);

void BM_ReadBytes(benchmark::State& state) {
  const ProfileFile& file = File();
  std::string bytes(static_cast<std::size_t>(file.bytes), '\0');
  for (auto _ : state) {
    std::ifstream in(file.path, std::ios::binary);
    in.read(bytes.data(), file.bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);

}  // namespace
