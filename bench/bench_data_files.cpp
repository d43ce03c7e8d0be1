// Writing, reading and checking a problem filled to every capacity (100 foundation layers,
// 30 materials of 60 points, 100 schedule rows): both through the file system and in memory.
// bench-links: kv_data
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/check_problem_data.h"
#include "data/data_file.h"
#include "data/file_io.h"
#include "data/sample_problems.h"

namespace {

std::unique_ptr<data::ProblemData> FullProblem() {
  auto problem = std::make_unique<data::ProblemData>();
  data::FillToCapacity(*problem);
  return problem;
}

std::string BenchPath() {
  const auto folder = std::filesystem::temp_directory_path() / "kv_bench_data_files";
  std::filesystem::create_directories(folder);
  return (folder / "FULL.KVI").string();
}

void BM_FormatDataFile(benchmark::State& state) {
  const auto problem = FullProblem();
  for (auto _ : state) benchmark::DoNotOptimize(data::FormatDataFile(*problem).value);
}
BENCHMARK(BM_FormatDataFile)->Unit(benchmark::kMicrosecond);

void BM_WriteDataFile(benchmark::State& state) {
  auto problem = FullProblem();
  const std::string path = BenchPath();
  for (auto _ : state) {
    if (!data::WriteDataFile(*problem, path).ok()) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMicrosecond);

// What a save costs with and without the flushes to disk (the file before its rename, the folder
// after it), for the example problem (1 KB) and the full one (about 100 KB). The folder is the
// system's temporary one: run on the disk that matters, with TMPDIR pointing there.
std::string SaveText(int64_t full) {
  auto problem = std::make_unique<data::ProblemData>();
  if (full) {
    data::FillToCapacity(*problem);
  } else {
    data::MakeTestCellA(*problem);
  }
  return data::FormatDataFile(*problem).value;
}

void BM_SaveFileSafely(benchmark::State& state) {
  const std::string text = SaveText(state.range(0));
  const std::string path = BenchPath();
  for (auto _ : state) {
    if (!data::SaveFileSafely(path, text).ok()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SaveFileSafely)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same temporary file and rename without any flush: the baseline of the one above.
void BM_SaveWithoutFlushing(benchmark::State& state) {
  const std::string text = SaveText(state.range(0));
  const std::string path = BenchPath();
  const std::string temporary = path + ".tmp";
  for (auto _ : state) {
    std::ofstream(temporary, std::ios::binary) << text;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) state.SkipWithError("rename failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SaveWithoutFlushing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadDataText(benchmark::State& state) {
  const std::string text = data::FormatDataFile(*FullProblem()).value;
  auto problem = std::make_unique<data::ProblemData>();
  for (auto _ : state) {
    if (!data::ReadDataText(*problem, text).ok()) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadDataText)->Unit(benchmark::kMicrosecond);

void BM_ReadDataFile(benchmark::State& state) {
  auto problem = FullProblem();
  const std::string path = BenchPath();
  if (!data::WriteDataFile(*problem, path).ok()) state.SkipWithError("write failed");
  for (auto _ : state) {
    if (!data::ReadDataFile(*problem, path).ok()) state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMicrosecond);

void BM_CheckProblemData(benchmark::State& state) {
  const auto problem = FullProblem();
  for (auto _ : state) {
    benchmark::DoNotOptimize(data::CheckProblemData(*problem, data::CheckMode::kFull));
  }
}
BENCHMARK(BM_CheckProblemData)->Unit(benchmark::kMicrosecond);

}  // namespace
