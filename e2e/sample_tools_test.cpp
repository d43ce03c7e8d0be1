// The build-time tools as the README runs them: they remake the shipped sample files byte for
// byte, and one that cannot write says which file and why, ends with status 1 and leaves what
// was there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "testsupport/temp_folder.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string Tool(const std::string& name) { return std::string(KV_BINARY_DIR) + "/tools/" + name; }

// A file that cannot be opened reads as an empty string, so callers must rule that out before
// comparing two results.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SampleToolsTest, RemakeTheShippedFilesByteForByte) {
  testsupport::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string dir = folder.path();
  struct Run {
    std::string command;
    std::vector<std::string> files;
  };
  const Run runs[] = {
      {Tool("make_climate_databases") + " " + dir, {"FDESICAT.DAT", "EVAPRECI.DAT"}},
      {Tool("make_results") + " " + dir + " DEMO", {"DEMO.skc", "DEMO.skd", "DEMO.kvp"}},
      {Tool("make_material_database") + " " + dir + "/Maproper.dat", {"Maproper.dat"}},
      {Tool("make_data_examples") + " " + dir, {"TESTCELA.KVI", "RESTARTA.KVI"}},
      {Tool("make_helv_fon") + " " + dir + "/HELV.FON", {"HELV.FON"}},  // from the X11 fonts
  };
  size_t made = 0;
  for (const Run& run : runs) {
    int status = -1;
    RunCommand(run.command + " >/dev/null", &status);
    EXPECT_EQ(status, 0) << run.command;
    for (const std::string& file : run.files) {
      const std::string shipped = ReadAll(std::string(KV_SOURCE_DIR) + "/examples/" + file);
      // Stops here because a missing example and a missing output would both read as empty and
      // compare equal.
      ASSERT_FALSE(shipped.empty()) << file;
      // Compared inside EXPECT_TRUE so that a mismatch does not print both binary files.
      EXPECT_TRUE(ReadAll(dir + "/" + file) == shipped) << file << " differs from examples/";
      ++made;
    }
  }
  // Counts every entry in the folder: the five runs list 2 + 3 + 1 + 2 + 1 = 9 files, so a tenth
  // entry fails.
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})), made)
      << "no temporary file is left";
}

TEST(SampleToolsTest, AFileInTheWayIsNamedAndNothingIsReplaced) {
  testsupport::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string base = folder.path() + "/DEMO";
  std::ofstream(base + ".skc") << "old";
  // A directory under the second output's name blocks that file, while DEMO.skc, the first, could
  // still be overwritten by a tool that replaced files one at a time.
  fs::create_directory(base + ".skd");
  int status = -1;
  // Standard error joins the captured output, so the exact match below also rules out any further
  // message.
  const std::string err =
      RunCommand(Tool("make_results") + " " + folder.path() + " DEMO 2>&1", &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, base + ".skd: cannot write: not a regular file\n");
  EXPECT_EQ(ReadAll(base + ".skc"), "old") << "the files are replaced only once all are written";
  EXPECT_FALSE(fs::exists(base + ".kvp"));
  // The two entries are the old DEMO.skc and the DEMO.skd directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
}

}  // namespace
}  // namespace e2e
