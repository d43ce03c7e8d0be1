// Writes the shipped example data files into a folder (default: examples/ of the source tree):
// TESTCELA.KVI, the input data file of the example problem TEST CELL A, and RESTARTA.KVI, restart
// data continuing it. Both are written by the program's own writers. TESTCELA.MER, the same
// problem as an older MERVALO file, is kept by hand beside them.
// tool-links: kv_data
#include <cstdio>
#include <memory>
#include <string>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "examples";
  auto problem = std::make_unique<data::ProblemData>();

  data::MakeTestCellA(*problem);
  sys::Status result = data::WriteDataFile(*problem, folder + "/TESTCELA.KVI");
  if (!result.ok()) {
    std::fprintf(stderr, "TESTCELA.KVI: %s\n", result.message().c_str());
    return 1;
  }
  data::MakeTestCellARestart(*problem);
  result = data::WriteRestartFile(*problem, folder + "/RESTARTA.KVI");
  if (!result.ok()) {
    std::fprintf(stderr, "RESTARTA.KVI: %s\n", result.message().c_str());
    return 1;
  }
  return 0;
}
