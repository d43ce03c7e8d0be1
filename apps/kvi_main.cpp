// kvi: checks, explains and converts KAVRO data files from the command line.

#include <iostream>
#include <string>
#include <vector>

#include "kvicli/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  kvi::Io io{std::cin, std::cout, std::cerr, KV_VERSION_STRING};
  const int status = kvi::Run(std::vector<std::string>(argv + 1, argv + argc), io);
  std::cout.flush();
  return std::cout ? status : kvi::kExitTrouble;
}
