// The data-file tool on a problem filled to every capacity (100 foundation layers, 30 materials
// of 60 points, 100 schedule rows): the completeness check as findings, the warnings, JSON both
// ways; and `kvi check` over a hundred random files, in process (without the program start).
// bench-links: kv_kvicli kv_data
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/diagnostics.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"
#include "kvicli/cli.h"
#include "kvicli/problem_json.h"

namespace {

std::unique_ptr<data::ProblemData> FullProblem() {
  auto problem = std::make_unique<data::ProblemData>();
  data::FillToCapacity(*problem);
  return problem;
}

void BM_CheckFindings(benchmark::State& state) {
  const auto problem = FullProblem();
  for (auto _ : state) {
    benchmark::DoNotOptimize(data::CheckFindings(*problem, data::CheckMode::kFull));
  }
}
BENCHMARK(BM_CheckFindings)->Unit(benchmark::kMicrosecond);

// Every curve point fails: 1800 findings, each with its sentence.
void BM_CheckFindingsAllPointsFail(benchmark::State& state) {
  auto problem = FullProblem();
  for (int c = 1; c <= data::kMaxMaterials; ++c) {
    for (int p = 1; p <= data::kMaxPoints; ++p) problem->MaterialCurve[c][3][p] = -1;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(data::CheckFindings(*problem, data::CheckMode::kFull));
  }
}
BENCHMARK(BM_CheckFindingsAllPointsFail)->Unit(benchmark::kMicrosecond);

void BM_InputDataWarnings(benchmark::State& state) {
  const auto problem = FullProblem();
  for (auto _ : state) benchmark::DoNotOptimize(data::InputDataWarnings(*problem));
}
BENCHMARK(BM_InputDataWarnings)->Unit(benchmark::kMicrosecond);

void BM_ProblemToJson(benchmark::State& state) {
  const auto problem = FullProblem();
  for (auto _ : state) {
    benchmark::DoNotOptimize(kvi::ProblemToJson(*problem, kvi::DataKind::kInputData));
  }
}
BENCHMARK(BM_ProblemToJson)->Unit(benchmark::kMicrosecond);

void BM_ProblemFromJson(benchmark::State& state) {
  const std::string json = kvi::ProblemToJson(*FullProblem(), kvi::DataKind::kInputData);
  auto problem = std::make_unique<data::ProblemData>();
  for (auto _ : state) {
    if (!kvi::ProblemFromJson(json, *problem).ok) state.SkipWithError("JSON refused");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_ProblemFromJson)->Unit(benchmark::kMicrosecond);

// kvi check on a hundred random files (three in four input data, one restart data).
void BM_CheckHundredFiles(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "kv_bench_kvi";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto problem = std::make_unique<data::ProblemData>();
  std::vector<std::string> args = {"check", "--quiet"};
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    const std::string path = (folder / ("R" + std::to_string(seed) + ".KVI")).string();
    const bool restart = seed % 4 == 0;
    if (restart) {
      data::MakeRandomRestart(*problem, seed);
      data::WriteRestartFile(*problem, path);
    } else {
      data::MakeRandomProblem(*problem, seed);
      data::WriteDataFile(*problem, path);
    }
    args.push_back(path);
  }
  std::istringstream in;
  for (auto _ : state) {
    std::ostringstream out, err;
    kvi::Io io{in, out, err, "bench"};
    if (kvi::Run(args, io) != kvi::kExitOk) state.SkipWithError("a file failed");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckHundredFiles)->Unit(benchmark::kMillisecond);

}  // namespace
