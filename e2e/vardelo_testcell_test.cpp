// VARDELO in a real terminal (tmux, 80 x 25): the example problem TEST CELL A
// typed from the start screen through every screen of the input sequence,
// Continue (Enter) from screen to screen, saved from the main menu and
// compared byte for byte with the shipped example.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kVardelo = std::string(KV_BINARY_DIR) + "/vardelo";
const std::string kExample = std::string(KV_SOURCE_DIR) + "/examples/TESTCELA.KVI";
const char* const kNotAvailable = "This part of VARDELO is not available yet.";

enum class Reached { kYes, kNotBuilt, kTimeout };

class VardeloTestCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(kVardelo.c_str(), X_OK), 0) << "build the vardelo program first";
    work = MakeTempDir();
    ASSERT_FALSE(work.empty());
    tmux = std::make_unique<TmuxSession>("LANG=C.UTF-8 SHELL=/bin/sh " + kVardelo, work);
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->WaitFor("INTERACTIVE DATA PROGRAM")) << tmux->Capture();
  }
  void TearDown() override {
    tmux.reset();
    std::error_code ec;
    fs::remove_all(work, ec);
  }
  void Keys(const std::vector<std::string>& keys) { tmux->SendKeys(keys); }
  // Polls until every one of `texts` is on the screen, or VARDELO says that
  // the screen it was asked for is not part of this build.
  Reached Reach(const std::vector<std::string>& texts) {
    for (int i = 0; i < 200; ++i) {
      std::string screen = tmux->Capture();
      if (screen.find(kNotAvailable) != std::string::npos) return Reached::kNotBuilt;
      bool all = true;
      for (const std::string& t : texts) all = all && screen.find(t) != std::string::npos;
      if (all) return Reached::kYes;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Reached::kTimeout;
  }
  // Each value typed, Tab to the next box, Enter (Continue) after the last.
  void Boxes(const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) Keys({"Tab"});
      tmux->Type(values[i]);
    }
    Keys({"Enter"});
  }

  std::string work;
  std::unique_ptr<TmuxSession> tmux;
};

// Stops the test at a screen this build has not got (skipped, with its name)
// or one that does not come (failed, with the screen as it is).
#define REACH(what, ...)                                                         \
  do {                                                                           \
    Reached r = Reach({__VA_ARGS__});                                            \
    if (r == Reached::kNotBuilt) GTEST_SKIP() << "this build has not got " what; \
    ASSERT_EQ(r, Reached::kYes) << "waiting for " what "\n" << tmux->Capture();  \
  } while (0)

TEST_F(VardeloTestCellTest, TypedScreenByScreenAndSavedGivesTheExampleFile) {
  Keys({"Enter"});  // Create New Data File
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Keys({"Enter"});  // Problem Description
  REACH("Probinfo", "Do not Simulate Secondary Compression");
  Boxes({"TEST CELL A"});  // no secondary compression, no continuation file: the first options
  REACH("Execdata", "Complete execution and printing of soil data,");
  Keys({"Enter"});  // execution option 1
  REACH("NTMaterial", "NUMBER OF COMPRESSIBLE FOUNDATION AND DREDGED FILL MATERIALS");
  Boxes({"1", "1"});
  REACH("Maproper", "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1",
        "Specific Gravity of Solids:");
  Boxes({"1", "2.7"});
  REACH("Properti", "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1", "Permea-");
  Boxes({"1.2", "0.05", "0.00002", "0.9", "1", "0.000005"});
  REACH("Maproper", "PROPERTIES OF DREDGED FILL MATERIAL No.1", "Specific Gravity of Solids:");
  Boxes({"2", "2.65"});
  REACH("Properti", "PROPERTIES OF DREDGED FILL MATERIAL No.1", "Permea-");
  Boxes({"6", "0.01", "0.001", "3", "1", "0.00001"});
  REACH("Ncfounda", "Number of Compressible Foundation Layers:");
  Boxes({"1"});
  REACH("Maprocom", "PROPERTIES OF COMPRESIBLE FOUNDATION LAYER No. 1");
  Boxes({"1", "20", "4"});  // material, thickness, sub-layers
  REACH("Mapricom", "PROPERTIES OF INCOMPRESIBLE FOUNDATION LAYER");
  Boxes({"0.8", "0.000001", "10", "0", "25", "62.4"});  // the seventh box is disabled
  REACH("Fdrefill", "PROPERTIES OF FIRST DREDGED FILL LAYER",
        "Initial Thickness of First Dredged Fill Layer:");
  Boxes({"5", "30", "6"});  // the first print option stays selected
  REACH("Fdrfill2", "PROPERTIES OF FIRST DREDGED FILL LAYER", "Material Identification Number:");
  Boxes({"2", "6", "4"});  // material, void ratio, sub-layers
  REACH("Numbpt", "NUMBER OF PRINT TIMES");
  Boxes({"1"});
  REACH("DredgeFillPT", "DREDGED FILL DATA AT PRINT TIME No. 1 OF 1");
  Boxes({"365", "0", "30", "6"});  // no new fill: straight on to the desiccation screen
  REACH("Desication", "DREDGED FILL DESICATION PARAMETERS");
  Boxes({"1.5", "0.9", "2"});
  REACH("Anpreeva", "ANNUAL EVAPORATION AND PRECIPITATION DATA");
  Boxes({"0.05", "0.3",  "0.07", "0.3",  "0.1",  "0.35", "0.15", "0.3",
         "0.2",  "0.3",  "0.25", "0.25", "0.28", "0.25", "0.25", "0.25",
         "0.2",  "0.25", "0.12", "0.2",  "0.08", "0.25", "0.05", "0.3"});
  REACH("FDesication", "DREDGED FILL AND PLACEMENT AREA DESICCATION PARAMETERS");
  Boxes({"1", "0.95", "30", "1"});  // Enter is Main Menu here, the end of the sequence
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  EXPECT_EQ(tmux->Capture().find("ERROR!!"), std::string::npos) << tmux->Capture();

  for (int i = 0; i < 10; ++i) Keys({"Down"});
  Keys({"Enter"});  // Save Data File and Remain in VARDELO
  REACH("the save dialog", " SAVE ", "File Name:");
  Keys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});  // the name box's "*.KVI"
  tmux->Type("TESTCELA.KVI");
  Keys({"Enter"});
  REACH("Mainmenu with the file's name", "MAIN VARDELO MENU: TESTCELA.KVI");
  EXPECT_EQ(tmux->Capture().find("There is Data Incorrect"), std::string::npos);
  EXPECT_EQ(ReadFile(work + "/TESTCELA.KVI"), ReadFile(kExample));
}

}  // namespace
}  // namespace e2e
