// The data-file tool on a problem filled to every capacity (100 foundation layers, 30 materials
// of 60 points, 100 schedule rows): the completeness check as findings, the warnings, JSON both
// ways; `kvi check` over a hundred random files, in process (without the program start); and the
// program `kvi check --quiet` on 3,000 random files beside `cat` of the same files.
// bench-links: kv_kvicli kv_data
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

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

// One call of `work` on `problem` an iteration.
template <typename Work>
void Repeat(benchmark::State& state, const data::ProblemData& problem, Work work) {
  for (auto _ : state) benchmark::DoNotOptimize(work(problem));
}

auto FullCheck(const data::ProblemData& problem) {
  return data::CheckFindings(problem, data::CheckMode::kFull);
}

void BM_CheckFindings(benchmark::State& state) { Repeat(state, *FullProblem(), FullCheck); }
BENCHMARK(BM_CheckFindings)->Unit(benchmark::kMicrosecond);

// Every curve point fails: 1800 findings, each with its sentence.
void BM_CheckFindingsAllPointsFail(benchmark::State& state) {
  auto problem = FullProblem();
  for (int c = 1; c <= data::kMaxMaterials; ++c) {
    for (int p = 1; p <= data::kMaxPoints; ++p)
      problem->MaterialCurve[c][data::kPermeability][p] = -1;
  }
  Repeat(state, *problem, FullCheck);
}
BENCHMARK(BM_CheckFindingsAllPointsFail)->Unit(benchmark::kMicrosecond);

void BM_InputDataWarnings(benchmark::State& state) {
  Repeat(state, *FullProblem(),
         [](const data::ProblemData& problem) { return data::InputDataWarnings(problem); });
}
BENCHMARK(BM_InputDataWarnings)->Unit(benchmark::kMicrosecond);

void BM_ProblemToJson(benchmark::State& state) {
  Repeat(state, *FullProblem(), [](const data::ProblemData& problem) {
    return kvi::ProblemToJson(problem, kvi::DataKind::kInputData);
  });
}
BENCHMARK(BM_ProblemToJson)->Unit(benchmark::kMicrosecond);

void BM_ProblemFromJson(benchmark::State& state) {
  const std::string json = kvi::ProblemToJson(*FullProblem(), kvi::DataKind::kInputData);
  auto problem = std::make_unique<data::ProblemData>();
  for (auto _ : state) {
    if (!kvi::ProblemFromJson(json, *problem).ok()) state.SkipWithError("JSON refused");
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

// Runs `argv` with its output to /dev/null and waits; the seconds it took, -1 when it failed.
double RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The program on 3,000 random files (make_random_problems' mix) against the floor of reading
// them, `cat` of the same files, the two run in turn each iteration; medians and their ratio.
void BM_CheckThreeThousandFilesBesideCat(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "kv_bench_kvi_cat";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string kvi =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "kvi";
  std::vector<std::string> check = {kvi, "check", "--quiet"}, cat = {"/bin/cat"};
  auto problem = std::make_unique<data::ProblemData>();
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    char name[32];
    std::snprintf(name, sizeof name, "R%05u.KVI", seed);
    const std::string path = (folder / name).string();
    if (seed % 4 == 0) {
      data::MakeRandomRestart(*problem, seed);
      data::WriteRestartFile(*problem, path);
    } else {
      data::MakeRandomProblem(*problem, seed);
      data::WriteDataFile(*problem, path);
    }
    check.push_back(path);
    cat.push_back(path);
  }
  std::vector<double> kviTimes, catTimes;
  for (auto _ : state) {
    const double a = RunProgram(check), b = RunProgram(cat);
    if (a < 0 || b < 0) {
      state.SkipWithError("kvi check or cat failed");
      break;
    }
    kviTimes.push_back(a);
    catTimes.push_back(b);
  }
  const double kviMs = Median(kviTimes) * 1e3, catMs = Median(catTimes) * 1e3;
  state.counters["kvi_ms"] = kviMs;
  state.counters["cat_ms"] = catMs;
  state.counters["ratio"] = catMs > 0 ? kviMs / catMs : 0;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckThreeThousandFilesBesideCat)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace
