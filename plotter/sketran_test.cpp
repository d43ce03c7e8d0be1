#include "plotter/sketran.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics/graphics.h"
#include "plotter/test_support.h"
#include "shipped/shipped_files.h"

namespace plotter {
namespace {

namespace fs = std::filesystem;
using graphics::DeviceOptions;

TEST(BaseNameTest, WholeArgumentCutAtTheFirstBlankOrPeriodOfItsLastComponent) {
  struct Case {
    const char* argument;
    const char* base;
  };
  const Case cases[] = {
      {"RUN1", "RUN1"},
      {"RUN1.SKC", "RUN1"},
      {"runs/RUN1.skd", "runs/RUN1"},
      {".skc", ""},
      {"./RUN1", "./RUN1"},
      {"../runs/RUN1", "../runs/RUN1"},
      {"./RUN1.skc", "./RUN1"},
      {"runs.v2/RUN1", "runs.v2/RUN1"},
      {"runs/.skc", "runs/"},
      {"/home/eng/runs/2026/cell-b/RUN1", "/home/eng/runs/2026/cell-b/RUN1"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"abcdefghijklmnopqrst.kvp", "abcdefghijklmnopqrst"},
      {"RUN 1", "RUN"},
      {"my runs/RUN 1", "my runs/RUN"},
  };
  for (const Case& c : cases) EXPECT_EQ(BaseName(c.argument), c.base) << c.argument;
}

TEST(ResultsFileNamesTest, ExtensionsInOrderAndKeptWhole) {
  const auto names = ResultsFileNames("ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(names[0], "ABCDEFGHIJKLMNOPQ.skc");
  EXPECT_EQ(names[1], "ABCDEFGHIJKLMNOPQ.skd");
  EXPECT_EQ(names[2], "ABCDEFGHIJKLMNOPQ.kvp");
}

TEST(OptionLetterTest, SecondCharacterOfExactlyTwoArguments) {
  struct Case {
    std::vector<std::string> arguments;
    char letter;
  };
  const Case cases[] = {
      {{"RUN1"}, '\0'},        {{"RUN1", "/D"}, 'D'}, {{"RUN1", "-e"}, 'e'},
      {{"RUN1", "C"}, ' '},    {{"RUN1", ""}, ' '},   {{"RUN1", "/E", "X"}, '\0'},
      {{"RUN1", "/CDE"}, 'C'},
  };
  for (const Case& c : cases) EXPECT_EQ(OptionLetter(c.arguments), c.letter) << c.arguments.size();
}

// A fresh working folder holding RUN1's three results files (the foundation
// file of two blocks, the fill file of two blocks that rise, a history) and
// the fonts unless told otherwise; the tests run in it.
class SketranTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<testing::WorkingFolder>("sketran_test");
    ASSERT_TRUE(folder_->Made());
    dir_ = folder_->Path();
    Write("RUN1.skc",
          "2\n1.0\n2.0\n3\n10\n0 5 50 2\n1 6 60 2\n2 0 70 2\n"
          "3\n20\n0 4 50 2\n1 5 60 2\n2 0 70 2\n");
    Write("RUN1.skd", "2\n10\n0 5 50 8\n1 0 20 9\n3\n20\n0 5 50 8\n1 3 30 8\n2 0 20 9\n");
    Write("RUN1.kvp", "0 3\n10 2.5\n20 2.2\n");
    fontDir_ = std::string(KV_SOURCE_DIR) + "/examples";
  }
  void TearDown() override { folder_.reset(); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

  struct Result {
    int status;
    std::string out;
    std::vector<graphics::Framebuffer> frames;
    std::string failure;
  };
  Result Run(const std::vector<std::string>& arguments, const std::string& input = "",
             DeviceOptions options = DeviceOptions{DeviceOptions::Kind::kMemory, "", 320, 240},
             const SketranOptions& sketran = {}) {
    graphics::Graphics graphics(options);
    std::istringstream in(input);
    std::ostringstream out;
    std::string failure;
    const int status = RunSketran(arguments, graphics, in, out, sketran, &failure);
    return {status, out.str(), graphics.PresentedFrames(), failure};
  }

  std::unique_ptr<testing::WorkingFolder> folder_;
  std::string dir_;
  std::string fontDir_;
};

// The texts are the stated ones; the statuses tell a script what went wrong:
// 2 for the usage, 1 for the failures.
TEST_F(SketranTest, ConsoleTextsOfTheEarlyEnds) {
  Result r = Run({});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "Use: C:\\PATH\\> SKETRAN  C:\\PATH\\filename\nStop - Program terminated.\n");

  for (const char* missing : {"RUN1.skc", "RUN1.skd", "RUN1.kvp"}) {
    fs::rename(missing, "away");
    r = Run({"RUN1.SKC", "/D"});  // every file is needed whatever is plotted
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "THESE FILES DO NOT EXIST\nStop - Program terminated.\n") << missing;
    fs::rename("away", missing);
  }

  if (!isatty(STDOUT_FILENO)) {
    r = Run({"RUN1"}, "", DeviceOptions{});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error: can not set graphics mode\n");
  }

  // A folder of our options that cannot be used is our failure, not the
  // graphics mode's: status 1 and the path with the reason.
  Write("a-file", "not a folder");
  r = Run({"RUN1"}, "", DeviceOptions{DeviceOptions::Kind::kPng, "a-file/frames", 640, 480});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.failure, "a-file: not a folder");
  SketranOptions csv;
  csv.csvDir = "a-file";
  r = Run({"RUN1"}, "", DeviceOptions{DeviceOptions::Kind::kMemory, "", 320, 240}, csv);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.failure, "a-file: not a folder");
  EXPECT_TRUE(r.frames.empty());
}

TEST_F(SketranTest, PlotsChosenByTheOptionLetterInOrder) {
  const Result all = Run({"RUN1"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out, "");
  // Two foundation blocks, two fill blocks, three passes each, one history.
  ASSERT_EQ(all.frames.size(), 13u);
  const Result c = Run({"RUN1", "/C"});
  const Result d = Run({"RUN1.SKC", "-d"});
  const Result e = Run({"RUN1", "/e"});
  ASSERT_EQ(c.frames.size(), 6u);
  ASSERT_EQ(d.frames.size(), 6u);
  ASSERT_EQ(e.frames.size(), 1u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(all.frames[i].pixels, c.frames[i].pixels) << i;
    EXPECT_EQ(all.frames[6 + i].pixels, d.frames[i].pixels) << i;
  }
  // The history starts without the levels the fill file left.
  EXPECT_EQ(all.frames[12].pixels, e.frames[0].pixels);
  EXPECT_GT(testing::CountColour(all.frames[7], 4), 0);
  EXPECT_EQ(testing::CountColour(all.frames[12], 4), 0);

  EXPECT_EQ(Run({"RUN1", "C"}).frames.size(), 13u);  // second character blank
  EXPECT_EQ(Run({"RUN1", "/E", "X"}).frames.size(), 13u);
  EXPECT_EQ(Run({"RUN1", "/X"}).frames.size(), 13u);
}

TEST_F(SketranTest, AsksForTheFontFolderWhenTheCurrentOneHasNone) {
  fs::remove("HELV.FON");
  // Standard output is no terminal here, so the answer's line is ended by
  // the program: what follows never runs onto the question's line.
  Result r = Run({"RUN1", "/E"}, fontDir_ + " and the rest\n");
  EXPECT_EQ(r.out, "Enter directory for .FON files:\n");
  EXPECT_EQ(r.frames.size(), 1u);

  r = Run({"RUN1", "/E"}, dir_ + "\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Enter directory for .FON files:\nError : cannot find font files\n");
  EXPECT_TRUE(r.frames.empty());

  r = Run({"RUN1", "/E"}, "");
  EXPECT_EQ(r.out, "Enter directory for .FON files:\nError: input ended, program terminated.\n");

  // On a terminal the echo of the answer ends the line.
  {
    graphics::Graphics graphics(DeviceOptions{DeviceOptions::Kind::kMemory, "", 320, 240});
    std::istringstream in(dir_ + "\n");
    std::ostringstream out;
    SketranOptions echoed;
    echoed.answersEchoed = true;
    RunSketran({"RUN1", "/E"}, graphics, in, out, echoed);
    EXPECT_EQ(out.str(), "Enter directory for .FON files:Error : cannot find font files\n");
  }

  // An answer longer than the classic 64-character field is taken whole.
  const std::string deep = dir_ + "/" + std::string(70, 'f');
  fs::create_directory(deep);
  fs::copy_file(fontDir_ + "/HELV.FON", deep + "/HELV.FON");
  r = Run({"RUN1", "/E"}, deep + "\n");
  EXPECT_EQ(r.out, "Enter directory for .FON files:\n");
  EXPECT_EQ(r.frames.size(), 1u);
}

TEST_F(SketranTest, TheShippedFontsComeBeforeTheQuestion) {
  fs::remove("HELV.FON");
  fs::create_directory("share");
  shipped::SetShareFolder(dir_ + "/share");
  Result r = Run({"RUN1", "/E"}, fontDir_ + "\n");  // a share folder without fonts: asked
  EXPECT_EQ(r.out, "Enter directory for .FON files:\n");
  EXPECT_EQ(r.frames.size(), 1u);

  fs::copy_file(fontDir_ + "/HELV.FON", "share/HELV.FON");
  r = Run({"RUN1", "/E"}, "");
  shipped::SetShareFolder("");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.frames.size(), 1u);
}

TEST_F(SketranTest, UnreadableFileEndsWithOneLine) {
  Write("RUN1.kvp", "0 3\nzero 2\n");
  const Result r = Run({"RUN1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.frames.size(), 12u);
  EXPECT_EQ(r.out, "Error: cannot read RUN1.kvp, line 2\n");
}

TEST_F(SketranTest, PathsAsUnixUsersTypeThem) {
  // Cut to 20 characters and at its first period, as the classic field did,
  // the relative path below would name the decoy run "runs" instead.
  const std::string folder = dir_ + "/runs.v2/cell-b/2026";
  fs::create_directories(folder);
  for (const char* ext : {".skc", ".skd", ".kvp"}) {
    fs::copy_file("RUN1" + std::string(ext), folder + "/RUN1" + ext);
    fs::copy_file("RUN1" + std::string(ext), "runs" + std::string(ext));
  }
  Write(folder + "/RUN1.kvp", "0 30\n10 25\n20 22\n");

  const Result here = Run({"RUN1", "/E"});
  ASSERT_EQ(here.frames.size(), 1u);
  const std::string up = "../" + fs::path(dir_).filename().string() + "/RUN1.kvp";
  for (const std::string& argument : {std::string("./RUN1"), up}) {
    const Result r = Run({argument, "/E"});
    EXPECT_EQ(r.out, "") << argument;
    ASSERT_EQ(r.frames.size(), 1u) << argument;
    EXPECT_EQ(r.frames[0].pixels, here.frames[0].pixels) << argument;
  }
  const Result deep = Run({folder + "/RUN1", "/E"});
  EXPECT_EQ(deep.out, "");
  ASSERT_EQ(deep.frames.size(), 1u);
  EXPECT_NE(deep.frames[0].pixels, here.frames[0].pixels);  // its own history
  const Result relative = Run({"runs.v2/cell-b/2026/RUN1.SKD", "/E"});
  ASSERT_EQ(relative.frames.size(), 1u);
  EXPECT_EQ(relative.frames[0].pixels, deep.frames[0].pixels);
}

// A history longer than the piece it is drawn from goes to the CSV file
// whole: every point once, numbered in order.
TEST_F(SketranTest, LongHistoryGoesToTheCsvFileWhole) {
  constexpr int kLines = 10000;
  std::string text;
  for (int i = 0; i < kLines; ++i) text += std::to_string(i) + " " + std::to_string(i % 7) + "\n";
  Write("RUN1.kvp", text);
  const DeviceOptions options{DeviceOptions::Kind::kMemory, "", 320, 240};
  SketranOptions csvOptions;
  csvOptions.csvDir = "csv";
  const Result r = Run({"RUN1", "/E"}, "", options, csvOptions);
  ASSERT_EQ(r.status, 0) << r.failure;
  ASSERT_EQ(r.frames.size(), 1u);
  std::ifstream csv("csv/RUN1-surface_elevation.csv");
  std::string line;
  ASSERT_TRUE(std::getline(csv, line));
  int rows = 0;
  while (std::getline(csv, line)) {
    const std::string expected = "1," + std::to_string(rows) + "," + std::to_string(rows + 1) +
                                 "," + std::to_string(rows % 7) + "\r";
    if (line != expected) {
      ADD_FAILURE() << "row " << rows + 1 << ": " << line;
      break;
    }
    ++rows;
  }
  EXPECT_EQ(rows, kLines);

  // A bad line far into it stops the program before any of it is drawn or
  // written.
  fs::remove_all("csv");
  Write("RUN1.kvp",
        text.substr(0, text.find("9000 ")) + "9000 x\n" + text.substr(text.find("9001 ")));
  const Result bad = Run({"RUN1", "/E"}, "", options, csvOptions);
  EXPECT_EQ(bad.out, "Error: cannot read RUN1.kvp, line 9001\n");
  EXPECT_TRUE(bad.frames.empty());
  EXPECT_FALSE(fs::exists("csv/RUN1-surface_elevation.csv"));
}

TEST_F(SketranTest, EmptyBaseNameLooksForBareExtensions) {
  Result r = Run({".skc"});
  EXPECT_EQ(r.out, "THESE FILES DO NOT EXIST\nStop - Program terminated.\n");
  for (const char* ext : {".skc", ".skd", ".kvp"}) fs::copy_file("RUN1" + std::string(ext), ext);
  r = Run({".anything", "/E"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.frames.size(), 1u);
}

}  // namespace
}  // namespace plotter
