// The material identification screen on the virtual driver.

#include "screens/maproper.h"

#include <gtest/gtest.h>

#include "screens/conventions.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

const std::string kIdMessage =
    Lines("The Material Identification Number", "must be an Integer Greater than Zero.");
const std::string kUsedMessage = Lines("This Material Identification Number has already been",
                                       "used to Define a Different Material.");
const std::string kGravityMessage =
    Lines("The Specific Gravity of the Material", "must be Greater than Zero.");

// Message parts are joined by a carriage return, so only the part before the first one is looked
// for on the screen. A message without one makes find return npos, and substr then gives it whole.
std::string FirstLine(const std::string& message) { return message.substr(0, message.find('\r')); }

// Keys are queued on the driver before Run, which plays them. A script without a closing Enter or
// Esc leaves the screen up, so a test can look at its boxes through Win() afterwards.
class MaproperTest : public VardeloFixture {
 protected:
  // Two foundation and two fill materials, numbered 10, 20, 30, 40; editing `current`.
  void Problem(int16_t current, int16_t secondaryCompression = 1) {
    pd().NumFoundationMaterials = 2;
    pd().NumFillMaterials = 2;
    pd().SecondaryCompression = secondaryCompression;
    pd().CurrentItem = current;
    // Slot 1 holds the identification number, slot 2 the specific gravity, slots 3 and 4 the two
    // ratios, in the order of Text1 to Text4. Material 2 thus has number 20, which the duplicate
    // cases rely on.
    for (int c = 1; c <= 4; ++c) pd().Material[c] = {0, 10.0f * c, 2.65f, 0.05f, 0.2f, 0};
  }
  // Only queues keys, so it must be called before Run. It counts on typing starting in the
  // identification box and on Tab leading to the gravity box. Clear the material first where the
  // typed text is to be all a box holds.
  void TypeBoxes(const std::string& id, const std::string& gravity) {
    driver().Type(id).Press(kKeyTab).Type(gravity);
  }
};

TEST_F(MaproperTest, CaptionNamesTheMaterialWithinItsKind) {
  struct Case {
    int16_t restart, current;
    std::string caption;
  };
  // With two foundation materials, position 4 is fill material 4 - 2 = 2. In a restart the
  // position is the fill ordinal itself, so position 2 is already No.2.
  const Case cases[] = {
      {0, 1, "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1"},
      {0, 2, "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.2"},
      {0, 4, "PROPERTIES OF DREDGED FILL MATERIAL No.2"},
      {1, 2, "PROPERTIES OF DREDGED FILL MATERIAL No.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Fresh();
    pd().RestartMode = c.restart;
    if (c.restart == 0) {
      pd().NumFoundationMaterials = 2;
      pd().NumFillMaterials = 2;
    }
    pd().CurrentItem = c.current;
    Run("Maproper");
    EXPECT_EQ(Win().Caption(), c.caption);
    EXPECT_EQ(Win().Frame().row, 2);
    EXPECT_EQ(Win().Frame().width, 59);
    EXPECT_TRUE(Win().Missing().empty());
  }
}

TEST_F(MaproperTest, LoadShowsTheStoredValues) {
  Problem(3);
  Run("Maproper");
  EXPECT_EQ(Win()("Text1").Text(), "30");
  EXPECT_EQ(Win()("Text2").Text(), "2.65");
  EXPECT_EQ(Win()("Text3").Text(), "0.05");
  EXPECT_EQ(Win()("Text4").Text(), "0.2");
  EXPECT_TRUE(Win()("Text3").Enabled());
  for (const char* label : {"A.", "D.", "Material Identification Number:", "Cα/Cc:", "Cr/Cc:"})
    EXPECT_TRUE(driver().Shows(label)) << label;

  // A material never defined shows empty boxes.
  Fresh();
  Problem(3);
  pd().Material[3] = {};
  Run("Maproper");
  for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
    EXPECT_EQ(Win()(box).Text(), "") << box;
}

TEST_F(MaproperTest, WithoutSecondaryCompressionTheRatiosAreFixed) {
  Problem(1, 0);
  // Even a material never stored loads with the ratios 0.04 and 0.15 here, while its first two
  // boxes start empty for the typed text.
  pd().Material[1] = {};
  TypeBoxes("5", "2.7");
  Run("Maproper");
  EXPECT_EQ(Win()("Text3").Text(), "0.04");
  EXPECT_EQ(Win()("Text4").Text(), "0.15");
  EXPECT_FALSE(Win()("Text3").Enabled());
  EXPECT_FALSE(Win()("Text4").Enabled());
  // Undo on a never-stored material shows its zeros, in the greyed boxes too.
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win()("Text1").Text(), "5") << "an identification number of 0 is not put back";
  EXPECT_EQ(Win()("Text3").Text(), "0");
  EXPECT_EQ(Win()("Text4").Text(), "0");

  Fresh();
  Problem(1, 0);
  pd().Material[1] = {};
  RegisterScreen(ctx(), "Properti", [](AppContext&) { return StandIn("Properti"); });
  TypeBoxes("5", "2.7");
  driver().Press(kKeyEnter);
  Run("Maproper");
  EXPECT_EQ(Active(), "Properti");
  EXPECT_EQ(pd().Material[1][1], 5);
  EXPECT_EQ(pd().Material[1][2], 2.7f);
  EXPECT_EQ(pd().Material[1][3], 0.04f);
  EXPECT_EQ(pd().Material[1][4], 0.15f);

  // A restart enters its ratios.
  Fresh();
  pd().RestartMode = 1;
  pd().NumNewFillMaterials = 1;
  pd().CurrentItem = 1;
  pd().Material[1] = {0, 7, 2.6f, 0.03f, 0.1f, 0};
  Run("Maproper");
  EXPECT_TRUE(Win()("Text3").Enabled());
  EXPECT_EQ(Win()("Text3").Text(), "0.03");
}

TEST_F(MaproperTest, ContinueStopsAtTheFirstFailure) {
  struct Case {
    std::string id, gravity, message;
  };
  // The expected messages fix the order of the checks: a whole number above zero, a number no
  // other material has, a gravity above zero, then the range. "20" with "0" breaks two rules and
  // must report only the used number. A 1 with 40 zeros is above zero but beyond a single, whose
  // limit is about 3.4E38.
  const Case cases[] = {
      {"", "2.65", kIdMessage},
      {"0", "2.65", kIdMessage},
      {"-3", "2.65", kIdMessage},
      {"1.5", "0", kIdMessage},
      {"20", "2.65", kUsedMessage},  // material 2's number
      {"20", "0", kUsedMessage},
      {"5", "0", kGravityMessage},
      {"5", "-1", kGravityMessage},
      {"5", "1" + std::string(40, '0'), std::string(kOutOfRangeMessage)},
      {"30", "2.7", ""},  // the material's own number
      {"5", "2.7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " / " + c.gravity);
    Fresh();
    Problem(3);
    pd().Material[3] = {};
    RegisterScreen(ctx(), "Properti", [](AppContext&) { return StandIn("Properti"); });
    TypeBoxes(c.id, c.gravity);
    driver().Press(kKeyEnter);
    Run("Maproper");
    // An empty message marks a case that passes: the number is stored and the table opens for the
    // same material, so CurrentItem stays 3.
    if (c.message.empty()) {
      EXPECT_EQ(Active(), "Properti");
      EXPECT_EQ(pd().Material[3][1], std::stof(c.id));
      EXPECT_EQ(pd().CurrentItem, 3);
      continue;
    }
    EXPECT_EQ(Active(), "Maproper");
    EXPECT_TRUE(driver().EverShowed(FirstLine(c.message))) << driver().Text();
    // A second message at any time in the run would mean the checks went on after the first
    // failure. For the out of range case none of the three may appear.
    for (const std::string* other : {&kIdMessage, &kUsedMessage, &kGravityMessage}) {
      if (*other != c.message) {
        EXPECT_FALSE(driver().EverShowed(FirstLine(*other)));
      }
    }
    // The slot was cleared above, so 0 shows that a valid number such as 5 is not stored on its
    // own when the gravity fails.
    EXPECT_EQ(pd().Material[3][1], 0) << "nothing stored";
  }
}

TEST_F(MaproperTest, MainMenuKeepsTheLastFailure) {
  struct Case {
    std::string id, gravity, message;
  };
  // Unlike Enter, Esc runs the checks to the end and a later failure replaces an earlier one: "20"
  // with "0" reports the gravity here, but the used number in the test above.
  const Case cases[] = {
      {"", "", kGravityMessage},  // all three fail (no other material has number 0)
      {"0", "0", kGravityMessage},
      {"20", "0", kGravityMessage},
      {"20", "2.65", kUsedMessage},
      {"-1", "2.65", kIdMessage},
      {"5", "1" + std::string(40, '0'), std::string(kOutOfRangeMessage)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " / " + c.gravity);
    Fresh();
    Problem(3);
    pd().Material[3] = {};
    TypeBoxes(c.id, c.gravity);
    driver().Press(kKeyEsc);
    Run("Maproper");
    EXPECT_EQ(Active(), "Maproper") << "the script ran out: No";
    // The question is the last thing drawn.
    EXPECT_TRUE(driver().Shows("Data is incorrect, 'Exit' anyway?."));
    // Shows is asked about what is on the screen at the end, where only the last failure may stand
    // beside the question.
    EXPECT_TRUE(driver().Shows(FirstLine(c.message))) << driver().Text();
    for (const std::string* other : {&kIdMessage, &kUsedMessage, &kGravityMessage}) {
      if (*other != c.message) {
        EXPECT_FALSE(driver().Shows(FirstLine(*other)));
      }
    }
  }

  // Yes leaves without storing, to the restart menu in a restart.
  Fresh();
  Problem(3);
  pd().RestartMode = 1;
  // Four new fill materials make position 3 a valid one in the restart.
  pd().NumNewFillMaterials = 4;
  driver().Type("x").Press(kKeyTab).Press(forms::kKeyEnd);
  // The loaded gravity "2.65" has four characters, so four backspaces from its end empty the box.
  // Both boxes now fail their checks.
  for (int i = 0; i < 4; ++i) driver().Press(forms::kKeyBackspace);
  // Esc brings up the question and Enter answers it with Yes.
  driver().Press(kKeyEsc).Press(kKeyEnter);
  Run("Maproper");
  EXPECT_EQ(Active(), "Remamenu");
  EXPECT_EQ(pd().Material[3][2], 2.65f);
  EXPECT_EQ(pd().CurrentItem, 3);

  // All checks pass: stored, to the main menu.
  Fresh();
  Problem(3);
  // End puts the cursor behind the loaded "30", so the typed 5 makes 305, a number no other
  // material has.
  driver().Press(forms::kKeyEnd).Type("5").Press(kKeyEsc);
  Run("Maproper");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().Material[3][1], 305);
  EXPECT_EQ(pd().Material[3][3], 0.05f) << "an untouched box stores its value unchanged";
}

TEST_F(MaproperTest, ARestartChecksItsNewMaterialsForTheSameNumber) {
  pd().RestartMode = 1;
  pd().NumNewFillMaterials = 2;
  // Material 2 is being entered while material 1 already holds 7. The foundation and fill counts
  // are not set, so the search for duplicates has to cover the restart's new materials.
  pd().CurrentItem = 2;
  pd().Material[1] = {0, 7, 2.6f, 0.03f, 0.1f, 0};
  TypeBoxes("7", "2.6");
  driver().Press(kKeyEnter);
  Run("Maproper");
  EXPECT_TRUE(driver().EverShowed(FirstLine(kUsedMessage)));
  EXPECT_EQ(pd().Material[2][1], 0);
}

}  // namespace
}  // namespace screens
