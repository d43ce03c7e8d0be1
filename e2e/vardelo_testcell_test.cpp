// VARDELO in a real terminal (tmux, 80 x 25): the example problem TEST CELL A
// typed from the start screen through every screen of the input sequence,
// Continue (Enter) from screen to screen, saved from the main menu and
// compared byte for byte with the shipped example.

#include <string>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

const std::string kExample = kExamples + "TESTCELA.KVI";

using VardeloTestCellTest = VardeloFixture;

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

  Down(10);
  Keys({"Enter"});  // Save Data File and Remain in VARDELO
  REACH("the save dialog", " SAVE ", "File Name:");
  TypeName("TESTCELA.KVI");
  REACH("Mainmenu with the file's name", "MAIN VARDELO MENU: TESTCELA.KVI");
  EXPECT_EQ(tmux->Capture().find("There is Data Incorrect"), std::string::npos);
  EXPECT_EQ(ReadFile(work + "/TESTCELA.KVI"), ReadFile(kExample));
}

}  // namespace
}  // namespace e2e
