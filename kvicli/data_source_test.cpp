#include "kvicli/data_source.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fstream>
#include <sstream>

namespace kvi {
namespace {

std::string Example(const std::string& name) {
  std::ifstream in(std::string(KV_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LoadDataFileTest, SaysHowFarTheFileWasRead) {
  struct Case {
    const char* name;
    std::string source, text;
    bool read;
    LoadCode code;  // LoadCode{} when read
    int line;
    DataKind kind;
    std::string message;
    int err;  // errno's value kept from the refusal
  };
  const Case cases[] = {
      {"not a data file", "-", " 100 'T'  1  1\n 101  x\n", false, LoadCode::kMalformed, 2,
       DataKind::kInputData, "\"x\" is not a number", 0},
      {"input data", "-", Example("TESTCELA.KVI"), true, {}, 0, DataKind::kInputData, "", 0},
      {"no such file", std::string(KV_SOURCE_DIR) + "/examples/NONE.KVI", "", false,
       LoadCode::kUnreadable, 0, DataKind::kInputData,
       "cannot open file: No such file or directory", ENOENT},
      {"restart data", "-", Example("RESTARTA.KVI"), true, {}, 0, DataKind::kRestartData, "", 0},
  };
  // One LoadedFile for all, as a batch reads them: nothing of one file stays for the next.
  LoadedFile file;
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    LoadDataFile(c.source, in, file);
    EXPECT_EQ(file.status.ok(), c.read) << c.name;
    EXPECT_EQ(file.status.CodeAs<LoadCode>(), c.code) << c.name;
    EXPECT_EQ(file.status.message(), c.message) << c.name;
    EXPECT_EQ(file.status.error(), c.err) << c.name;
    EXPECT_EQ(file.line, c.line) << c.name;
    EXPECT_EQ(file.kind, c.kind) << c.name;
    // A file that cannot be read leaves no problem; one that is read has one to check.
    EXPECT_EQ(file.problem == nullptr, c.code == LoadCode::kUnreadable) << c.name;
  }
}

}  // namespace
}  // namespace kvi
