/*
 * Sets up a fresh folder with the shipped example for a test to run in, and lists the files found
 * in a folder afterwards; the caller removes the folder.
 */
#include "e2e/sketran_demo.h"

#include <algorithm>
#include <filesystem>

#include "e2e/tmux_session.h"

namespace e2e {

namespace fs = std::filesystem;

std::string DemoFolder() {
  const std::string dir = MakeTempDir();
  for (const char* name : {"DEMO.skc", "DEMO.skd", "DEMO.kvp", "HELV.FON"}) {
    fs::copy_file(std::string(KV_SOURCE_DIR) + "/examples/" + name, dir + "/" + name);
  }
  return dir;
}

std::vector<std::string> FilesIn(const std::string& dir, const std::string& extension) {
  std::vector<std::string> names;
  if (!fs::is_directory(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (extension.empty() || e.path().extension() == extension) names.push_back(e.path().string());
  }
  // Directory iteration has no set order; sorting lets tests take frames by index, DEMO-0001.png
  // first.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace e2e
