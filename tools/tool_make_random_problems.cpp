// Writes COUNT random complete data files into FOLDER through the program's own writers, for
// tests and measurements of the data-file tool: R<seed>.KVI for the seeds FIRST.., restart data
// for every fourth seed and input data for the others (see MakeRandomProblem).
//   make_random_problems FOLDER COUNT [FIRST]
// tool-links: kv_data
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_random_problems FOLDER COUNT [FIRST]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const long count = std::strtol(argv[2], nullptr, 10);
  const long first = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1;
  auto problem = std::make_unique<data::ProblemData>();
  const data::SaveOptions quick{.durable = false};  // test files, made again at will
  for (long seed = first; seed < first + count; ++seed) {
    char name[32];
    std::snprintf(name, sizeof name, "/R%05ld.KVI", seed);
    const bool restart = seed % 4 == 0;
    sys::Status result;
    if (restart) {
      data::MakeRandomRestart(*problem, static_cast<uint32_t>(seed));
      result = data::WriteRestartFile(*problem, folder + name, quick);
    } else {
      data::MakeRandomProblem(*problem, static_cast<uint32_t>(seed));
      result = data::WriteDataFile(*problem, folder + name, quick);
    }
    if (!result.ok()) {
      std::fprintf(stderr, "%s: %s\n", name + 1, result.message().c_str());
      return 1;
    }
  }
  return 0;
}
