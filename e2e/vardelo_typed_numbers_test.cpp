// VARDELO in a real terminal (tmux, 80 x 25): a number is stored as typed.
// A box whose text is more than one number is refused, on Continue and on
// Main Menu, with the text quoted and the box named, and the correction
// replaces it; an arrow key into a cell of the property table selects the
// cell's text, so what is typed replaces it instead of being appended.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/vardelo_session.h"

namespace e2e {
namespace {

class VardeloTypedNumbersTest : public VardeloFixture {
 protected:
  std::vector<std::string> WorkFiles() const override { return {"TESTCELA.KVI"}; }
};

constexpr const char* kMapricom = "PROPERTIES OF INCOMPRESIBLE FOUNDATION LAYER";
constexpr const char* kDrainage = "Length of Drainage Path in";

TEST_F(VardeloTypedNumbersTest, TextThatIsNotOneNumberIsRefusedAndTheCorrectionReplacesIt) {
  Keys({"Enter"});  // Create New Data File
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");
  Down(4);
  Keys({"Enter"});  // Incompressible Foundation Material Properties
  REACH("Mapricom", kMapricom, kDrainage);
  // The drainage path typed with a second point; every check passes on its leading 1.41.
  Boxes({"0.5", "0.001", "1.41.8", "10", "-12.5", "9.81"});
  REACH("the refusal", " ERROR!! ", "\"1.41.8\" is not a Number,",
        "please type the Length of Drainage Path again.");
  Keys({"Enter"});  // OK
  ASSERT_TRUE(Gone("\"1.41.8\"")) << tmux->Capture();
  // Back in the drainage path, its text selected: a slip with Shift replaces it.
  tmux->Type("3_.");
  EXPECT_NE(RowOf(kDrainage).find("│3_. "), std::string::npos) << tmux->Capture();
  Keys({"Escape"});  // Main Menu
  REACH("the exit question", "\"3_.\" is not a Number,", "Data is incorrect, 'Exit' anyway?.");
  tmux->Type("n");
  ASSERT_TRUE(Gone("Data is incorrect")) << tmux->Capture();
  tmux->Type("1.4");
  Keys({"Escape"});
  REACH("Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI");

  // Stored as typed: 1.4, the other boxes as they were.
  Down(4);
  Keys({"Enter"});
  REACH("Mapricom", kMapricom, kDrainage);
  EXPECT_NE(RowOf(kDrainage).find("│1.4 "), std::string::npos) << tmux->Capture();
  EXPECT_NE(RowOf("Elevation of External Water").find("│-12.5 "), std::string::npos)
      << tmux->Capture();
  EXPECT_NE(RowOf("Unit Weight of Water:").find("│9.81 "), std::string::npos) << tmux->Capture();
}

TEST_F(VardeloTypedNumbersTest, AnArrowKeyIntoATableCellSelectsItsText) {
  ASSERT_NO_FATAL_FAILURE(OpenExisting("TESTCELA.KVI"));
  REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");
  ASSERT_NO_FATAL_FAILURE(ToFirstMaterialCurve());
  EXPECT_NE(RowOf("  2 ").find("  2 0.90       1          5.000E-06"), std::string::npos)
      << tmux->Capture();
  Keys({"Down"});
  tmux->Type("0.8");  // replaces 0.90; appended it made 0.900.8
  Keys({"Right"});
  tmux->Type("2");  // replaces 1
  ASSERT_TRUE(WaitFor("  2 0.8        2          5.000E-06")) << tmux->Capture();
  // The shown 1.20, 0.05, 2.000E-05 and 5.000E-06 are one number each: Continue stores the table.
  Keys({"Enter"});
  REACH("Maproper of the next material", "DREDGED FILL MATERIAL No.1",
        "Specific Gravity of Solids:");
  Keys({"Escape"});
  REACH("Mainmenu", "MAIN VARDELO MENU: TESTCELA.KVI");
  ASSERT_NO_FATAL_FAILURE(ToFirstMaterialCurve());
  EXPECT_NE(RowOf("  2 ").find("  2 0.80       2          5.000E-06"), std::string::npos)
      << tmux->Capture();
  EXPECT_NE(RowOf("  1 ").find("  1 1.20       0.05       2.000E-05"), std::string::npos)
      << tmux->Capture();
}

}  // namespace
}  // namespace e2e
