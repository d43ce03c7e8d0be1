#pragma once

// Helpers shared by the tests of this folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "data/problem_data.h"

namespace data::testing {

// A fresh empty folder per test, under the build folder.
inline std::filesystem::path TempFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::path(KV_BINARY_DIR) / "data_test_files" /
                                 (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string SourcePath(const std::string& relative) {
  return std::string(KV_SOURCE_DIR) + "/" + relative;
}

// Problems are about 40 KB; tests keep them on the heap.
inline std::unique_ptr<ProblemData> NewProblem() { return std::make_unique<ProblemData>(); }

// Text lines joined with CR LF, each line ended by CR LF.
inline std::string CrLf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace data::testing
