#pragma once
// What the SKETRAN end-to-end tests share: the program built, a work folder
// with the shipped example run, and the files a run wrote.

#include <string>
#include <vector>

namespace e2e {

inline const std::string kSketran = std::string(KV_BINARY_DIR) + "/sketran";

// A fresh work folder with the DEMO results files and the shipped font.
std::string DemoFolder();
// The paths of the files in `dir` whose names end in `extension` (every file
// when it is empty), in name order; none when `dir` is not a folder.
std::vector<std::string> FilesIn(const std::string& dir, const std::string& extension = "");

}  // namespace e2e
