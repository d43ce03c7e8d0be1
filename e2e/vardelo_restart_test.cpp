// VARDELO in a real terminal (tmux, 80 x 25): a new restart data file
// entered screen by screen, saved, opened again with "Edit Existing Data
// File" (it lands in the restart menu) and saved again byte for byte.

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
const char* const kNotAvailable = "This part of VARDELO is not available yet.";

// Two new materials (3 and 2 points) and two new layers, the second adding fill.
const char* const kExpectedFile =
    " 100 'RESTART CELL B'  2  1\r\n"
    " 101  2  2 \r\n"
    " 102  5  2.65  .04  .15  3 \r\n"
    " 103  7.5  .01  .002 \r\n"
    " 104  4.5  .5  .00005 \r\n"
    " 105  2.5  5  .000001 \r\n"
    " 106  6  2.7  .04  .15  2 \r\n"
    " 107  6  .1  .001 \r\n"
    " 108  3  10  .00001 \r\n"
    " 109  30  0  30  6  1 \r\n"
    " 110  60  1.5  60  7  2  7.5  5  4 \r\n";

enum class Reached { kYes, kNotBuilt, kTimeout };

class VardeloRestartTest : public ::testing::Test {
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
  void Down(int n) {
    for (int i = 0; i < n; ++i) Keys({"Down"});
  }
  // Polls until every one of `texts` is on the screen, or VARDELO says the
  // screen it was asked for is not part of this build.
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
  // Each value typed, then Tab to the next box; Enter after the last.
  void Boxes(const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) Keys({"Tab"});
      tmux->Type(values[i]);
    }
    Keys({"Enter"});
  }
  // In the file dialog: the name box emptied of "*.KVI", `name` typed, Continue.
  void TypeName(const std::string& name) {
    Keys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
    tmux->Type(name);
    Keys({"Enter"});
  }

  std::string work;
  std::unique_ptr<TmuxSession> tmux;
};

// Stops the test at a screen that is missing (skipped, with its name) or
// does not come (failed, with the screen as it is).
#define REACH(what, ...)                                                         \
  do {                                                                           \
    Reached r = Reach({__VA_ARGS__});                                            \
    if (r == Reached::kNotBuilt) GTEST_SKIP() << "this build has not got " what; \
    ASSERT_EQ(r, Reached::kYes) << "waiting for " what "\n" << tmux->Capture();  \
  } while (0)

TEST_F(VardeloRestartTest, NewRestartDataSavedReopenedAndSavedAgainIdentical) {
  Down(2);
  Keys({"Enter"});  // Create New Restart Data File
  REACH("Remamenu", "MAIN VARDELO RESTART MENU: UNTITLED.KVI");
  Keys({"Enter"});  // Problem Description
  REACH("Probinfo", "PROBLEM DESCRIPTION/INFORMATION");
  Boxes({"RESTART CELL B"});
  REACH("Nndmtype", "DIFFERENT DREDGED FILL MATERIAL TYPES IN RESTART");
  Boxes({"2"});
  REACH("Maproper", "MATERIAL No.1", "Specific Gravity of Solids:");
  Boxes({"5", "2.65", "0.04", "0.15"});
  REACH("Properti", "MATERIAL No.1", "Permea-");
  Boxes({"7.5", "0.01", "0.002", "4.5", "0.5", "0.00005", "2.5", "5", "0.000001"});
  REACH("Maproper", "MATERIAL No.2", "Specific Gravity of Solids:");
  Boxes({"6", "2.7", "0.04", "0.15"});
  REACH("Properti", "MATERIAL No.2", "Permea-");
  Boxes({"6", "0.1", "0.001", "3", "10", "0.00001"});
  REACH("Nndflaye", "NEW DREDGED FILL LAYERS");
  Boxes({"2"});
  REACH("DredgeFillPT", "DREDGED FILL DATA AT PRINT TIME No. 1 OF 2");
  Boxes({"30", "0", "30", "6"});
  REACH("DredgeFillPT", "DREDGED FILL DATA AT PRINT TIME No. 2 OF 2");
  for (const char* value : {"60", "1.5", "60", "7"}) {
    tmux->Type(value);
    Keys({"Tab"});
  }
  Keys({"Down", "Enter"});  // print option 2, Continue
  REACH("Dfptime2", "DREDGED FILL PROPERTIES AT PRINT TIME No. 2 OF 2");
  Boxes({"5", "7.5", "4"});  // material, void ratio, sub-layers
  REACH("Remamenu", "MAIN VARDELO RESTART MENU: UNTITLED.KVI");

  Down(3);
  Keys({"Enter"});  // Save Data File and Remain in VARDELO
  REACH("the save dialog", " SAVE RESTART DATA ", "File Name:");
  TypeName("NEWRST.KVI");
  REACH("Remamenu", "MAIN VARDELO RESTART MENU: NEWRST.KVI");
  EXPECT_EQ(ReadFile(work + "/NEWRST.KVI"), kExpectedFile);

  // Back from the dialog the focus is on the chosen item again.
  Down(2);
  Keys({"Enter"});  // Restart Interactive Data Program
  REACH("the start screen", "INTERACTIVE DATA PROGRAM");
  Down(1);
  Keys({"Enter"});  // Edit Existing Data File
  REACH("the open dialog", " OPEN ", "File Name:");
  TypeName("NEWRST.KVI");
  REACH("Remamenu", "MAIN VARDELO RESTART MENU: NEWRST.KVI");
  Down(3);
  Keys({"Enter"});
  REACH("the save dialog", " SAVE RESTART DATA ", "File Name:");
  TypeName("AGAIN.KVI");
  REACH("Remamenu", "MAIN VARDELO RESTART MENU: AGAIN.KVI");
  EXPECT_EQ(ReadFile(work + "/AGAIN.KVI"), ReadFile(work + "/NEWRST.KVI"));

  Keys({"Escape"});
  REACH("the quit question", "Are you sure you want to quit?.");
  Keys({"Enter"});
  int status = -1;
  EXPECT_TRUE(tmux->WaitForExit(&status));
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace e2e
