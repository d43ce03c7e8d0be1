// VARDELO in a real terminal (tmux, 80 x 25): a new restart data file
// entered screen by screen, saved, opened again with "Edit Existing Data
// File" (it lands in the restart menu) and saved again byte for byte.

#include <string>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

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

using VardeloRestartTest = VardeloFixture;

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
  ASSERT_NO_FATAL_FAILURE(OpenExisting("NEWRST.KVI"));
  REACH("Remamenu", "MAIN VARDELO RESTART MENU: NEWRST.KVI");
  Down(3);
  Keys({"Enter"});
  REACH("the save dialog", " SAVE RESTART DATA ", "File Name:");
  TypeName("AGAIN.KVI");
  REACH("Remamenu", "MAIN VARDELO RESTART MENU: AGAIN.KVI");
  EXPECT_EQ(ReadFile(work + "/AGAIN.KVI"), ReadFile(work + "/NEWRST.KVI"));

  Quit();
}

}  // namespace
}  // namespace e2e
