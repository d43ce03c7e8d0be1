// The material inventory screen on the virtual driver: its checks, the erase
// questions and the insertions.

#include "screens/ntmaterial.h"

#include <gtest/gtest.h>

#include "screens/conventions.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyBackspace;
using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

const std::string kNotDefined = "This Material Identification Number is not";

class NTMaterialTest : public VardeloFixture {
 protected:
  // Materials at positions 1.. with these identification numbers; each one's
  // curve and point count tell it apart.
  void Materials(int16_t foundation, const std::vector<float>& ids) {
    pd().NumFoundationMaterials = foundation;
    pd().NumFillMaterials = static_cast<int16_t>(ids.size()) - foundation;
    for (size_t i = 0; i < ids.size(); ++i) {
      int c = static_cast<int>(i) + 1;
      pd().Material[c] = {0, ids[i], 2.6f, 0.04f, 0.15f, 3};
      for (int p = 1; p <= 3; ++p) pd().MaterialCurve[c][1][p] = ids[i] + p;
      pd().MaterialCurve[c][3][60] = ids[i];
    }
  }
  // The identification numbers at positions 1..n.
  std::vector<float> Ids(int n) {
    std::vector<float> ids;
    for (int c = 1; c <= n; ++c) ids.push_back(pd().Material[c][1]);
    return ids;
  }
  // Replaces the text of the focused box (at most two characters there).
  void Retype(const std::string& text) {
    driver().Press(kKeyBackspace).Press(kKeyBackspace).Type(text);
  }
  void Counts(const std::string& f, const std::string& d) {
    Retype(f);
    driver().Press(kKeyTab);
    Retype(d);
  }
  void Answer(const std::string& text) { driver().Type(text).Press(kKeyEnter); }
  // Position c holds the material that was made with identification number id, whole.
  void ExpectMaterial(int c, float id) {
    SCOPED_TRACE("position " + std::to_string(c));
    EXPECT_EQ(pd().Material[c][1], id);
    EXPECT_EQ(pd().Material[c][5], id == 0 ? 0 : 3);
    EXPECT_EQ(pd().MaterialCurve[c][1][2], id == 0 ? 0 : id + 2);
    EXPECT_EQ(pd().MaterialCurve[c][3][60], id);
  }
};

TEST_F(NTMaterialTest, NewProblemStartsTheMaterialSequence) {
  forms::Window design(NTMaterialDesign(LayoutProblem()));
  EXPECT_TRUE(design.Missing().empty());
  EXPECT_EQ(design.Frame().width, 70);
  EXPECT_EQ(design.Frame().height, 15);
  driver().Type("2").Press(kKeyTab).Type("3").Press(kKeyEnter);
  Run("NTMaterial");
  EXPECT_TRUE(driver().EverShowed("No. of Different Compressible Foundation Materials:"));
  EXPECT_EQ(Active(), "Maproper");
  EXPECT_EQ(Win().Caption(), "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1");
  EXPECT_EQ(pd().NumFoundationMaterials, 2);
  EXPECT_EQ(pd().NumFillMaterials, 3);
  EXPECT_EQ(pd().CurrentItem, 1);
}

TEST_F(NTMaterialTest, LoadAndUndo) {
  Run("NTMaterial");
  EXPECT_EQ(Win()("Text1").Text(), "");
  EXPECT_EQ(Win()("Text2").Text(), "");
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win()("Text1").Text(), "0") << "Undo shows the foundation count also when 0";
  EXPECT_EQ(Win()("Text2").Text(), "");

  Fresh();
  Materials(2, {1, 2, 3});
  driver().Press(forms::kKeyEnd).Type("5").Press(kKeyTab).Type("7");
  Run("NTMaterial");
  EXPECT_EQ(Win()("Text1").Text(), "25");
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win()("Text1").Text(), "2");
  EXPECT_EQ(Win()("Text2").Text(), "1");
}

TEST_F(NTMaterialTest, ChecksInOrder) {
  const std::string fillZero =
      Lines("The Number of Different Dredged Fill", "Layers can't be Equal to Zero");
  const std::string foundation = Lines("The Number of Different Compressible Foundation Layers",
                                       "must be an Integer Greater or Equal to Zero.");
  const std::string fillWhole =
      Lines("The Number of Different Dredged Fill Layers", "must be an Integer Greater than Zero.");
  const std::string capacity = Lines("The Total Number of Materials can't be Greater than 30,",
                                     "please Enter Fewer Materials.");
  struct Case {
    std::string f, d, message;
  };
  const Case cases[] = {
      {"1", "", fillZero},
      {"1", "0", fillZero},
      {"1", "-1", fillZero},
      {"-1", "0", fillZero},  // the first failure decides
      {"-1", "2", foundation},
      {"1.5", "2", foundation},
      {"1.5", "2.5", foundation},
      {"2", "2.5", fillWhole},
      {"20", "11", capacity},
      {"0", "31", capacity},
      {"40000", "1", capacity},  // beyond the INTEGER range
      {"1", "100000000000000000000", capacity},
      {"0", "2", ""},
      {"10", "20", ""},
  };
  for (const Case& c : cases) {
    for (bool mainMenu : {false, true}) {
      SCOPED_TRACE(c.f + " / " + c.d + (mainMenu ? " Main Menu" : " Continue"));
      Fresh();
      driver().Type(c.f).Press(kKeyTab).Type(c.d).Press(mainMenu ? kKeyEsc : kKeyEnter);
      Run("NTMaterial");
      if (c.message.empty()) {
        EXPECT_EQ(Active(), mainMenu ? "Mainmenu" : "Maproper");
        EXPECT_EQ(pd().NumFillMaterials, std::stoi(c.d));
        continue;
      }
      std::string first = c.message.substr(0, c.message.find('\r'));
      EXPECT_TRUE(driver().EverShowed(first)) << driver().Text();
      EXPECT_EQ(driver().EverShowed("Data is incorrect, 'Exit' anyway?."), mainMenu);
      EXPECT_EQ(Active(), "NTMaterial") << "No keeps the screen";
      EXPECT_EQ(Win()("Text2").Text(), c.d) << "as typed";
      EXPECT_EQ(pd().NumFoundationMaterials, 0);
      EXPECT_EQ(pd().NumFillMaterials, 0);
    }
  }
  // Yes to the exit question: the main menu, nothing stored.
  Fresh();
  driver().Type("-1").Press(kKeyTab).Type("3").Press(kKeyEsc).Press(kKeyEnter);
  Run("NTMaterial");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().NumFillMaterials, 0);
}

TEST_F(NTMaterialTest, LoweringTheFoundationCountErasesTheNamedMaterials) {
  Materials(3, {10, 20, 30, 40, 50});
  Retype("1");
  Enter();
  Answer("20");
  Answer("30");
  Run("NTMaterial");
  EXPECT_TRUE(driver().EverShowed("ENTER MATERIAL TO ERASE"));
  EXPECT_TRUE(driver().EverShowed("No. 2 that you want to erase."));
  EXPECT_EQ(Active(), "Maproper");
  EXPECT_EQ(Ids(6), (std::vector<float>{10, 40, 50, 0, 0, 0}));
  ExpectMaterial(1, 10);
  ExpectMaterial(2, 40);
  ExpectMaterial(3, 50);
  ExpectMaterial(4, 0);
  EXPECT_EQ(pd().NumFoundationMaterials, 1);
  EXPECT_EQ(pd().NumFillMaterials, 2);
}

TEST_F(NTMaterialTest, TheQuestionAsTheInputBoxShowsIt) {
  Materials(2, {10, 20, 30});
  Retype("1");
  Enter();
  Run("NTMaterial");
  // The prompt flows over the rows of the input box.
  for (const char* row :
       {"Please Enter the Compressible Foundation", "Material Identification Number for the",
        "Material No. 1 that you want to erase."})
    EXPECT_TRUE(driver().EverShowed(row)) << row;
  // The input ended in the question: the last screen drawn is the question alone.
  EXPECT_TRUE(driver().Shows("ENTER MATERIAL TO ERASE"));
  EXPECT_FALSE(driver().Shows("No. of Different Compressible")) << "hidden while asking";
  EXPECT_EQ(Active(), "NTMaterial") << "the input ended: no answer, the screen again";
  EXPECT_TRUE(Win().Visible());
}

TEST_F(NTMaterialTest, LoweringBothCountsFindsTheFillMaterialThatMoved) {
  Materials(2, {10, 20, 40, 50});
  Counts("1", "1");
  Enter();
  Answer("10");  // foundation: 20 moves to position 1, 40 to position 2
  Answer("40");  // fill: found after the remaining foundation material
  Run("NTMaterial");
  EXPECT_TRUE(driver().EverShowed("Please enter the Dredged Fill Material"));
  EXPECT_FALSE(driver().EverShowed(kNotDefined));
  EXPECT_EQ(Ids(3), (std::vector<float>{20, 50, 0}));
  ExpectMaterial(2, 50);
  EXPECT_EQ(pd().NumFoundationMaterials, 1);
  EXPECT_EQ(pd().NumFillMaterials, 1);
}

TEST_F(NTMaterialTest, FoundationCountZeroErasesThemAllWithoutAsking) {
  Materials(2, {10, 20, 30});
  pd().NumFoundationLayers = 4;
  Retype("0");
  Enter();
  Run("NTMaterial");
  EXPECT_FALSE(driver().EverShowed("ENTER MATERIAL TO ERASE"));
  EXPECT_EQ(Active(), "Maproper");
  EXPECT_EQ(Win().Caption(), "PROPERTIES OF DREDGED FILL MATERIAL No.1");
  EXPECT_EQ(Ids(3), (std::vector<float>{30, 0, 0}));
  ExpectMaterial(1, 30);
  EXPECT_EQ(pd().NumFoundationLayers, 0);
  EXPECT_EQ(pd().NumFoundationMaterials, 0);
}

TEST_F(NTMaterialTest, RaisingTheFoundationCountOpensEmptyPositions) {
  Materials(1, {10, 30});
  Retype("3");
  Enter();
  Run("NTMaterial");
  EXPECT_EQ(Ids(5), (std::vector<float>{10, 0, 0, 30, 0}));
  ExpectMaterial(2, 0);
  ExpectMaterial(3, 0);
  ExpectMaterial(4, 30);
  EXPECT_EQ(pd().NumFoundationMaterials, 3);

  // Fill materials erased and foundation materials added at once, up to the
  // full table: nothing moves beyond position 30.
  Fresh();
  std::vector<float> ids;
  for (int c = 1; c <= 30; ++c) ids.push_back(static_cast<float>(c));
  Materials(1, ids);
  Counts("10", "20");
  Enter();
  for (int id = 2; id <= 10; ++id) Answer(std::to_string(id));
  Run("NTMaterial");
  EXPECT_EQ(Active(), "Maproper");
  std::vector<float> expected = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int id = 11; id <= 30; ++id) expected.push_back(static_cast<float>(id));
  EXPECT_EQ(Ids(30), expected);
  EXPECT_EQ(pd().NumFoundationMaterials, 10);
  EXPECT_EQ(pd().NumFillMaterials, 20);
}

TEST_F(NTMaterialTest, AnUnknownNumberIsAskedAgain) {
  Materials(2, {10, 20, 30});
  Retype("1");
  Enter();
  Answer("99");
  Enter();          // OK to the message
  Answer("abc20");  // not a number: 0, and no material has number 0
  Run("NTMaterial");
  EXPECT_TRUE(driver().EverShowed(kNotDefined));
  EXPECT_TRUE(driver().EverShowed("Defined, Please try again."));
  EXPECT_EQ(Active(), "NTMaterial");
  EXPECT_EQ(Ids(3), (std::vector<float>{10, 20, 30}));

  Fresh();
  Materials(2, {10, 20, 30});
  Retype("1");
  Enter();
  Answer("99");
  Enter();
  Answer("20");
  Run("NTMaterial");
  EXPECT_EQ(Ids(3), (std::vector<float>{10, 30, 0}));
}

TEST_F(NTMaterialTest, AnEmptyAnswerEndsThePassWithNothingChanged) {
  Materials(3, {10, 20, 30, 40, 50});
  data::ProblemData before = pd();
  Counts("1", "1");
  Enter();
  Answer("20");  // first foundation erasure named
  Answer("");    // second: nothing
  Run("NTMaterial");
  EXPECT_EQ(Active(), "NTMaterial");
  EXPECT_TRUE(Win().Visible());
  EXPECT_EQ(Win()("Text1").Text(), "1") << "as typed";
  EXPECT_EQ(Win()("Text2").Text(), "1");
  before.KeyRestoreText = pd().KeyRestoreText;
  EXPECT_TRUE(pd() == before) << "no erasure, no count changed";

  // The same in the fill pass, after the foundation pass was answered, and by Main Menu.
  Fresh();
  Materials(2, {10, 20, 40, 50});
  before = pd();
  Counts("1", "1");
  driver().Press(kKeyEsc);
  Answer("10");
  driver().Press(kKeyEsc);  // Cancel in the input box
  Run("NTMaterial");
  EXPECT_EQ(Active(), "NTMaterial");
  before.KeyRestoreText = pd().KeyRestoreText;
  EXPECT_TRUE(pd() == before);
}

TEST_F(NTMaterialTest, AnswerZeroErasesAMaterialNeverDefined) {
  Materials(1, {10, 40, 0, 50});  // position 3 was never given a number
  driver().Press(kKeyTab);
  Retype("2");
  Enter();
  Answer("0");
  Run("NTMaterial");
  EXPECT_EQ(Active(), "Maproper");
  EXPECT_EQ(Ids(4), (std::vector<float>{10, 40, 50, 0}));
  ExpectMaterial(3, 50);
  EXPECT_EQ(pd().NumFillMaterials, 2);
}

TEST_F(NTMaterialTest, MainMenuStoresAndKeepsCurrentItem) {
  Materials(1, {10, 20, 30});
  pd().CurrentItem = 3;
  driver().Press(kKeyTab);
  Retype("1");
  driver().Press(kKeyEsc);
  Answer("30");
  Run("NTMaterial");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(Ids(3), (std::vector<float>{10, 20, 0}));
  EXPECT_EQ(pd().NumFillMaterials, 1);
  EXPECT_EQ(pd().CurrentItem, 3);
}

}  // namespace
}  // namespace screens

namespace screens {
namespace {

// The input sequence from the main menu through both materials, and every
// value found again when the screens are opened from the menu once more.
class MaterialSequenceTest : public VardeloFixture {
 protected:
  void Boxes(const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) driver().Press(forms::kKeyTab);
      driver().Type(values[i]);
    }
    driver().Press(forms::kKeyEnter);
  }
};

TEST_F(MaterialSequenceTest, EnteredOnceAndShownAgain) {
  RegisterScreen(ctx(), "Ncfounda", [](AppContext&) { return StandIn("Ncfounda"); });
  Enter();                                                               // Problem Description
  driver().Type("CELL B").Press(forms::kKeyTab).Press(forms::kKeyDown);  // Simulate
  Enter();
  driver().Press(forms::kKeyDown);  // Execdata: the second option
  Enter();
  Boxes({"1", "1"});                                      // NTMaterial
  Boxes({"11", "2.7", "0.05", "0.2"});                    // Maproper, foundation material 1
  Boxes({"2", "10", "0.0001", "1.8", "100", "0.00001"});  // Properti: two points
  Boxes({"22", "2.6", "0.03", "0.1"});                    // Maproper, fill material 1
  Boxes({"5", "1", "0.001"});                             // Properti: one point
  Run("Mainmenu");
  ASSERT_EQ(Active(), "Ncfounda");
  EXPECT_EQ(pd().ProblemTitle, "CELL B");
  EXPECT_EQ(pd().SecondaryCompression, 1);
  EXPECT_EQ(pd().ExecutionOption, 2);
  EXPECT_EQ(pd().NumFoundationMaterials, 1);
  EXPECT_EQ(pd().NumFillMaterials, 1);
  EXPECT_EQ(pd().Material[1], (std::array<float, 6>{0, 11, 2.7f, 0.05f, 0.2f, 2}));
  EXPECT_EQ(pd().Material[2], (std::array<float, 6>{0, 22, 2.6f, 0.03f, 0.1f, 1}));
  EXPECT_EQ(pd().MaterialCurve[1][3][2], 0.00001f);
  EXPECT_EQ(pd().MaterialCurve[2][2][1], 1);

  // Opened again from the main menu.
  Down(1);
  Enter();
  Run("Mainmenu");
  EXPECT_EQ(Win().SelectedIndex("Option1"), 1);
  Down(2);
  Enter();
  Enter();
  Enter();
  Run("Mainmenu");
  ASSERT_EQ(Active(), "Properti");
  EXPECT_EQ(Win().Caption(), "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1");
  std::vector<std::string> cells;
  for (const char* name : {"Text1", "Text2", "Text3"})
    for (int i = 0; i < 2; ++i) cells.push_back(Win()(name, i).Text());
  EXPECT_EQ(cells,
            (std::vector<std::string>{"2.00", "1.80", "10", "100", "1.000E-04", "1.000E-05"}));
  // NTMaterial and Maproper were passed with Enter alone: they showed the
  // stored values, and stored them back unchanged.
  EXPECT_EQ(pd().NumFillMaterials, 1);
  EXPECT_EQ(pd().Material[1], (std::array<float, 6>{0, 11, 2.7f, 0.05f, 0.2f, 2}));
}

}  // namespace
}  // namespace screens
