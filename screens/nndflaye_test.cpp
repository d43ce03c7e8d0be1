// The whole restart sequence on the virtual driver, through the real
// screens: a new restart data file entered screen by screen and saved, then
// opened again both ways and saved again unchanged.

#include <gtest/gtest.h>

#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyDown;
using forms::kKeyTab;

// What the keys below enter: two new materials (3 and 2 points) and two new
// layers, the second adding fill.
constexpr const char* kExpectedFile =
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

class RestartSequenceTest : public VardeloFixture {
 protected:
  // Each value typed, then Tab to the next box; Enter after the last.
  void Boxes(const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) driver().Press(kKeyTab);
      driver().Type(values[i]);
    }
    Enter();
  }
  // From a menu whose item `from` is selected: item `to`, Continue, and the
  // file dialog given `name`.
  void Dialog(int from, int to, const std::string& name) {
    Down(to - from);
    Enter();
    ClearNameBox();
    driver().Type(name);
    Enter();
  }
  std::string File(const std::string& name) { return ReadAll(dir() + "/" + name); }
};

TEST_F(RestartSequenceTest, NewRestartDataEnteredScreenByScreenAndSaved) {
  Down(2);
  Enter();                    // Create New Restart Data File
  Enter();                    // Problem Description
  Boxes({"RESTART CELL B"});  // Probinfo
  Boxes({"2"});               // Nndmtype
  Boxes({"5", "2.65", "0.04", "0.15"});
  Boxes({"7.5", "0.01", "0.002", "4.5", "0.5", "0.00005", "2.5", "5", "0.000001"});
  Boxes({"6", "2.7", "0.04", "0.15"});
  Boxes({"6", "0.1", "0.001", "3", "10", "0.00001"});
  Boxes({"2"});  // Nndflaye
  Boxes({"30", "0", "30", "6"});
  driver().Type("60").Press(kKeyTab).Type("1.5").Press(kKeyTab).Type("60").Press(kKeyTab);
  driver().Type("7").Press(kKeyTab).Press(kKeyDown);  // print option 2
  Enter();
  Boxes({"5", "7.5", "4"});    // Dfptime2: material, void ratio, sub-layers
  Dialog(0, 3, "NEWRST.KVI");  // Save Data File and Remain in VARDELO
  Run("Vardelo");
  ASSERT_EQ(Active(), "Remamenu") << driver().Text();
  EXPECT_EQ(Win().Caption(), "MAIN VARDELO RESTART MENU: NEWRST.KVI");
  EXPECT_EQ(File("NEWRST.KVI"), kExpectedFile);
  EXPECT_TRUE(driver().EverShowed("DREDGED FILL DATA AT PRINT TIME No. 2 OF 2"));
  EXPECT_TRUE(driver().EverShowed("PROPERTIES OF DREDGED FILL MATERIAL No.2"));
}

TEST_F(RestartSequenceTest, LayerCountsThroughThePrintTimes) {
  struct Case {
    std::string typed;
    std::vector<std::string> captions;  // of the print-time screens on the way
    int16_t stored;
  };
  const Case cases[] = {
      // 0.6 rounds to 1: the check looks at the count as stored.
      {"0.6", {"DREDGED FILL DATA AT PRINT TIME No. 1 OF 1"}, 1},
      {"2",
       {"DREDGED FILL DATA AT PRINT TIME No. 1 OF 2", "DREDGED FILL DATA AT PRINT TIME No. 2 OF 2",
        "DREDGED FILL PROPERTIES AT PRINT TIME No. 2 OF 2"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Fresh();
    pd().RestartMode = 1;
    Boxes({c.typed});
    Boxes({"30", "0", "30", "6"});
    if (c.stored == 2) {
      Boxes({"60", "1.5", "60", "7"});
      Boxes({"99", "7.5", "4"});  // in a restart any material number is taken
    }
    Run("Nndflaye");
    EXPECT_EQ(Active(), "Remamenu") << driver().Text();
    EXPECT_EQ(pd().NumNewFillLayers, c.stored);
    for (const std::string& caption : c.captions)
      EXPECT_TRUE(driver().EverShowed(caption)) << caption;
    EXPECT_FALSE(driver().EverShowed(" ERROR!! "));
  }
}

TEST_F(RestartSequenceTest, ACountThatRoundsToNoLayerIsRefusedOnContinue) {
  // 0.4 once passed as typed, was stored as 0 and led to a print time "No. 1 OF 0".
  for (const char* typed : {"0.4", "0.5", "0", "", "-2"}) {
    SCOPED_TRACE(typed);
    Fresh();
    pd().RestartMode = 1;
    pd().NumNewFillLayers = 3;
    driver().Press(forms::kKeyBackspace).Type(typed).Press(forms::kKeyEnter);
    driver().Press(forms::kKeyEnter);  // OK
    driver().Type("2");                // replaces the refused count, selected in its box
    Run("Nndflaye");
    EXPECT_TRUE(driver().EverShowed("Then Number of New Dredged Fill Layers"));
    EXPECT_EQ(Active(), "Nndflaye");
    EXPECT_EQ(pd().NumNewFillLayers, 3) << "nothing stored";
    EXPECT_EQ(Win()("Text1").Text(), "2");
    EXPECT_FALSE(driver().EverShowed("OF 0"));
  }
  // Main Menu stores the rounded count without the check.
  Fresh();
  pd().RestartMode = 1;
  driver().Type("0.4").Press(forms::kKeyEsc);
  Run("Nndflaye");
  EXPECT_EQ(Active(), "Remamenu");
  EXPECT_EQ(pd().NumNewFillLayers, 0);
}

TEST_F(RestartSequenceTest, AFullFirstPageGoesOnToThePageTwoAndThenTheLayers) {
  pd().RestartMode = 1;
  pd().NumNewFillMaterials = 1;
  pd().CurrentItem = 1;
  for (int p = 1; p <= 29; ++p)
    for (int q = 1; q <= 3; ++q) pd().MaterialCurve[1][q][p] = static_cast<float>(p);
  Enter();  // page 1
  Enter();  // page 2
  Run("Properti");
  EXPECT_EQ(Active(), "Nndflaye");
  EXPECT_EQ(pd().Material[1][5], 29);
}

TEST_F(RestartSequenceTest, MainMenuOfEveryRestartScreenGoesBackToTheRestartMenu) {
  const std::vector<std::string> screens = {"Probinfo", "Nndmtype", "Maproper",     "Properti",
                                            "Propert2", "Nndflaye", "DredgeFillPT", "Dfptime2"};
  for (const std::string& screen : screens) {
    SCOPED_TRACE(screen);
    Fresh();
    data::ProblemData& p = pd();
    p.RestartMode = 1;
    p.NumNewFillMaterials = 1;
    p.NumNewFillLayers = 1;
    p.CurrentItem = 1;
    p.Material[1] = {0, 5, 2.65f, 0.04f, 0.15f, 1};
    p.MaterialCurve[1][1][1] = 7.5f;
    p.FillSchedule[2] = {0, 30, 1.5f, 30, 6, 1, 7.5f, 5, 4};
    driver().Press(forms::kKeyEsc);
    Run(screen);
    EXPECT_EQ(Active(), "Remamenu") << driver().Text();
    EXPECT_FALSE(driver().EverShowed(" ERROR!! "));
  }
}

TEST_F(RestartSequenceTest, ReopenedEitherWayItSavesByteForByte) {
  struct Reopen {
    int startOption;
    std::string savedAs;
  };
  for (const Reopen& r : {Reopen{3, "AGAIN.KVI"}, Reopen{1, "THIRD.KVI"}}) {
    SCOPED_TRACE(r.savedAs);
    Fresh();
    WriteAll(dir() + "/NEWRST.KVI", kExpectedFile);
    Dialog(0, r.startOption, "NEWRST.KVI");  // Edit Existing (Restart) Data File
    // Both counts shown as read and stored again through Main Menu.
    Down(1);
    Enter();
    driver().Press(forms::kKeyEsc);
    Down(2);
    Enter();
    driver().Press(forms::kKeyEsc);
    Dialog(0, 3, r.savedAs);
    Run("Vardelo");
    ASSERT_EQ(Active(), "Remamenu") << driver().Text();
    EXPECT_EQ(pd().RestartMode, 1);
    EXPECT_TRUE(driver().EverShowed("DIFFERENT DREDGED FILL MATERIAL TYPES IN RESTART"));
    EXPECT_TRUE(driver().EverShowed("NEW DREDGED FILL LAYERS"));
    EXPECT_EQ(pd().NumNewFillMaterials, 2);
    EXPECT_EQ(pd().NumNewFillLayers, 2);
    EXPECT_EQ(File(r.savedAs), kExpectedFile);
  }
}

}  // namespace
}  // namespace screens
