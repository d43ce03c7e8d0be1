// VARDELO in a real terminal (tmux, 80 x 25): the example problem opened,
// one site taken from each of the three database files (a material curve
// through Properti, the desiccation values through Desication, the climate
// through Anpreeva), the sequence Desication, Anpreeva, FDesication followed
// to the main menu, and the complete problem saved and compared byte for byte.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

// TEST CELL A with the curve of material 1 replaced by the second soil of
// Maproper.dat (16 points), the desiccation and shrinkage limits and the
// drying depth by the fourth record of FDESICAT.DAT, and the twelve months of
// climate by the third site of EVAPRECI.DAT.
const char* const kExpectedFile =
    " 100 'TEST CELL A'  1  1\r\n"
    " 101  1 \r\n"
    " 102  .8  .000001  10  0  25  62.4  0 \r\n"
    " 103  1  1  1 \r\n"
    " 104  20  1  4 \r\n"
    " 105  1  2.7  .04  .15  16 \r\n"
    " 106  7.2  .01  .00126 \r\n"
    " 107  6.87  .0215  .00102 \r\n"
    " 108  6.54  .0464  .000825 \r\n"
    " 109  6.21  .1  .000668 \r\n"
    " 110  5.88  .215  .000541 \r\n"
    " 111  5.55  .464  .000438 \r\n"
    " 112  5.22  1  .000355 \r\n"
    " 113  4.89  2.15  .000287 \r\n"
    " 114  4.56  4.64  .000233 \r\n"
    " 115  4.23  10  .000188 \r\n"
    " 116  3.9  21.5  .000153 \r\n"
    " 117  3.57  46.4  .000123 \r\n"
    " 118  3.24  100  .0001 \r\n"
    " 119  2.91  215  .000081 \r\n"
    " 120  2.58  464  .0000656 \r\n"
    " 121  2.25  1000  .0000531 \r\n"
    " 122  2  2.65  .04  .15  2 \r\n"
    " 123  6  .01  .001 \r\n"
    " 124  3  1  .00001 \r\n"
    " 125  2 \r\n"
    " 126  5  30  6  1  6  2  4 \r\n"
    " 127  365  0  30  6  1 \r\n"
    " 128  3.89  .73  30  1 \r\n"
    " 129  .135  .271 \r\n"
    " 130  .178  .253 \r\n"
    " 131  .293  .205 \r\n"
    " 132  .451  .139 \r\n"
    " 133  .609  .073 \r\n"
    " 134  .725  .025 \r\n"
    " 135  .767  .007 \r\n"
    " 136  .725  .025 \r\n"
    " 137  .609  .073 \r\n"
    " 138  .451  .139 \r\n"
    " 139  .293  .205 \r\n"
    " 140  .178  .253 \r\n"
    " 141  1  .95  1.7 \r\n";

class VardeloDatabasesTest : public VardeloFixture {
 protected:
  std::vector<std::string> WorkFiles() const override {
    return {"TESTCELA.KVI", "Maproper.dat", "FDESICAT.DAT", "EVAPRECI.DAT"};
  }
};

TEST_F(VardeloDatabasesTest, ASiteFromEachDatabaseSavedInACompleteProblem) {
  ASSERT_NO_FATAL_FAILURE(OpenExisting("TESTCELA.KVI"));
  REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");

  // Material 1: NTMaterial, Maproper, Properti, then the material database.
  ASSERT_NO_FATAL_FAILURE(ToFirstMaterialCurve());
  REACH("Properti with the curve of the file", "1.20");
  Keys({"M-d"});
  REACH("Propload", "Please Select Desired Material Properties:", "Typical CH marine clay");
  Keys({"Down", "Enter"});
  REACH("Properti with the copied curve", "MATERIAL No.1", "7.20", "1.260E-03", "5.310E-05");
  Keys({"Escape"});  // Main Menu: stores the table
  REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");

  // The desiccation database, then the sequence to its end.
  Down(7);
  Keys({"Enter"});
  REACH("Desication", "DREDGED FILL DESICATION PARAMETERS", "1.5");
  Keys({"M-d"});
  REACH("Fdesload", " DESICCATION PARAMETERS ", "Model: elastic silt MH, LL 80    35");
  Keys({"Down", "Down", "Down", "Enter"});
  REACH("Desication with the copied values", "DREDGED FILL DESICATION PARAMETERS", "3.89", "0.73",
        "1.7");
  Keys({"Enter"});
  REACH("Anpreeva", "ANNUAL EVAPORATION AND PRECIPITATION DATA", "0.28");
  Keys({"M-d"});
  REACH("Evapload", " PRECIPITATION AND EVAPORATION ", "Model: Mediterranean");
  Keys({"Down", "Down", "Enter"});
  REACH("Anpreeva with the copied months", "ANNUAL EVAPORATION AND PRECIPITATION DATA", "0.77",
        "0.01");
  Keys({"Enter"});
  REACH("FDesication", "DREDGED FILL AND PLACEMENT AREA DESICCATION PARAMETERS", "0.95");
  Keys({"Escape"});  // no cancel button: Esc does nothing
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_NE(tmux->Capture().find("DREDGED FILL AND PLACEMENT AREA DESICCATION PARAMETERS"),
            std::string::npos);
  Keys({"Enter"});  // Main Menu, the default button
  REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");

  Down(10);
  Keys({"Enter"});  // Save Data File and Remain in VARDELO
  REACH("the save dialog", " SAVE ", "File Name:");
  TypeName("SITES.KVI");
  REACH("Mainmenu", "MAIN VARDELO MENU: SITES.KVI");
  EXPECT_EQ(ReadFile(work + "/SITES.KVI"), kExpectedFile);
  EXPECT_EQ(ReadFile(work + "/TESTCELA.KVI"), ReadFile(kExamples + "TESTCELA.KVI"));

  Quit();
}

}  // namespace
}  // namespace e2e
