// Numbers are stored as typed: a box whose text is more than one number is
// refused by Continue and Main Menu, while every text the checks accept and
// every text the program itself shows is stored as before; and the arrow
// keys of the property table enter a cell as Tab does. Through the real
// screens on the virtual driver.

#include <gtest/gtest.h>

#include <string>

#include "data/data_file.h"
#include "forms/text_box.h"
#include "screens/messages.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;

const forms::TextBoxControl& TextBox(forms::Control& c) {
  return dynamic_cast<const forms::TextBoxControl&>(c);
}

class TypedNumbersTest : public VardeloFixture {
 protected:
  // A complete incompressible foundation, secondary compression off.
  void Foundation() {
    pd().IncompFoundation = {0, 0.5f, 1e-5f, 2, 10, 12, 9.81f, 0};
    pd().SecondaryCompression = 0;
  }
};

TEST_F(TypedNumbersTest, ABoxThatIsNotOneNumberIsRefusedAndTheOthersStoreAsTyped) {
  struct Case {
    const char* box;
    int tabs;  // from the first box
    std::string typed;
    int button;         // Enter (Continue) or Esc (Main Menu)
    const char* named;  // the box as the refusal names it; nullptr: stored
    float stored;       // the value stored when not refused
  };
  const Case cases[] = {
      {"Text3", 2, "1.41.8", kKeyEnter, "Length of Drainage Path", 0},
      {"Text3", 2, "1-4", kKeyEsc, "Length of Drainage Path", 0},
      {"Text1", 0, "0.8.1", kKeyEnter, "Void Ratio", 0},
      {"Text4", 3, "3_.", kKeyEnter, "Elevation at the Top of Incompressible Foundation", 0},
      {"Text5", 4, "12#", kKeyEsc, "Elevation of External Water Table", 0},
      {"Text4", 3, "-12.5", kKeyEnter, nullptr, -12.5f},
      {"Text4", 3, "5.", kKeyEsc, nullptr, 5},
      {"Text1", 0, ".5", kKeyEnter, nullptr, 0.5f},
      {"Text3", 2, "5", kKeyEnter, nullptr, 5},
      {"Text5", 4, "", kKeyEnter, nullptr, 0},  // an empty box is 0, as stated
      {"Text5", 4, "-", kKeyEsc, nullptr, 0},   // so is a lone minus sign
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\" " +
                 (c.button == kKeyEnter ? "Continue" : "Main Menu"));
    Fresh();
    Foundation();
    const auto before = pd().IncompFoundation;
    for (int i = 0; i < c.tabs; ++i) driver().Press(forms::kKeyTab);
    if (c.typed.empty()) driver().Press(forms::kKeyBackspace);  // the selected text goes
    driver().Type(c.typed);
    driver().Press(c.button);
    if (c.named && c.button == kKeyEsc) driver().Alt('n');  // No: stay and mend it
    Run("Mapricom");
    forms::Control& box = Win()(c.box);
    if (!c.named) {
      EXPECT_FALSE(driver().EverShowed("ERROR!!")) << driver().Text();
      EXPECT_EQ(Active(), c.button == kKeyEnter ? "Fdrefill" : "Mainmenu");
      auto expected = before;
      const int field = std::string(c.box) == "Text1"   ? data::kFoundationVoidRatio
                        : std::string(c.box) == "Text3" ? data::kDrainagePathLength
                        : std::string(c.box) == "Text4" ? data::kFoundationTopElevation
                                                        : data::kWaterTableElevation;
      expected[field] = c.stored;
      EXPECT_EQ(pd().IncompFoundation, expected) << "the others stored as they were shown";
      continue;
    }
    const std::string message = NotOneNumberMessage(c.named, c.typed);
    EXPECT_NE(message.find("\"" + c.typed + "\""), std::string::npos);
    const size_t cr = message.find('\r');
    EXPECT_TRUE(driver().EverShowed(message.substr(0, cr))) << driver().Text();
    EXPECT_TRUE(driver().EverShowed(message.substr(cr + 1)));
    EXPECT_TRUE(driver().EverShowed(" ERROR!! "));
    EXPECT_EQ(driver().EverShowed(std::string(kExitQuestion)), c.button == kKeyEsc);
    ASSERT_EQ(Active(), "Mapricom");
    EXPECT_EQ(pd().IncompFoundation, before) << "nothing stored";
    EXPECT_EQ(Win().Focused(), &box) << "back in the box that was refused";
    EXPECT_EQ(box.Text(), c.typed);
    EXPECT_EQ(TextBox(box).SelStart(), 0);
    EXPECT_EQ(TextBox(box).SelLength(), static_cast<int>(c.typed.size())) << "selected";
  }
}

// What the program shows in a box is one number in each display form, loaded from a file and
// left as it is; edited into more than one, it is refused.
TEST_F(TypedNumbersTest, WhatTheProgramShowsPassesUntouchedAndAnEditedStubIsRefused) {
  struct Case {
    const char* what;
    std::vector<int> keys;  // in the first cell, point 1's void ratio, then to others
    std::string refused;    // the text quoted, "" when the table is stored
  };
  const int end = forms::kKeyEnd, back = forms::kKeyBackspace, right = forms::kKeyRight;
  const Case cases[] = {
      {"as loaded: 1.20, 0.05 and 2.000E-05", {}, ""},
      {"an exponent cut short", {right, right, end, back, back}, "2.000E-"},
      {"an exponent's digit dropped", {right, right, end, back}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ASSERT_TRUE(data::ReadDataText(pd(), ExampleFile("TESTCELA.KVI")).ok());
    pd().CurrentItem = 1;
    const auto curve = pd().MaterialCurve[1];
    for (int k : c.keys) driver().Press(k);
    driver().Press(kKeyEnter);
    Run("Properti");
    if (c.refused.empty()) {
      EXPECT_FALSE(driver().EverShowed("ERROR!!")) << driver().Text();
      EXPECT_EQ(Active(), "Maproper") << "on to the next material";
      if (c.keys.empty()) {
        EXPECT_EQ(pd().MaterialCurve[1], curve) << "stored as it was";
      }
      continue;
    }
    EXPECT_TRUE(driver().EverShowed("\"" + c.refused + "\" is not a Number,")) << driver().Text();
    EXPECT_TRUE(driver().EverShowed("please type the Permeability again."));
    ASSERT_EQ(Active(), "Properti");
    EXPECT_EQ(pd().MaterialCurve[1], curve);
  }
}

// An arrow key enters a cell as Tab does: its text selected, so typing replaces it (typing
// used to append: 0.90 and 9 made 0.909).
TEST_F(TypedNumbersTest, AnArrowKeyIntoATableCellSelectsItsText) {
  struct Case {
    std::vector<int> arrows;  // from point 1's void ratio
    const char* box;
    int index;
    std::string shown;  // the cell's text as it is entered
  };
  const int up = forms::kKeyUp, down = forms::kKeyDown, left = forms::kKeyLeft,
            right = forms::kKeyRight;
  const Case cases[] = {
      {{down}, "Text1", 1, "0.90"},
      {{right}, "Text2", 0, "0.05"},
      {{right, right}, "Text3", 0, "2.000E-05"},
      {{down, right, up}, "Text2", 0, "0.05"},
      {{right, left}, "Text1", 0, "1.20"},
      {{left}, "Text6", 0, ""},  // round to the right half
      {{up}, "Text1", 14, ""},   // round to the last row
  };
  for (const Case& c : cases) {
    for (bool typing : {false, true}) {
      SCOPED_TRACE(std::string(c.box) + "(" + std::to_string(c.index) + ")" +
                   (typing ? " typed into" : ""));
      Fresh();
      ASSERT_TRUE(data::ReadDataText(pd(), ExampleFile("TESTCELA.KVI")).ok());
      pd().CurrentItem = 1;
      for (int a : c.arrows) driver().Press(a);
      if (typing) driver().Type("7");
      Run("Properti");
      forms::Control& cell = Win()(c.box, c.index);
      ASSERT_EQ(Win().Focused(), &cell);
      if (typing) {
        EXPECT_EQ(cell.Text(), "7") << "what is typed replaces the cell's text";
        continue;
      }
      EXPECT_EQ(cell.Text(), c.shown);
      EXPECT_EQ(TextBox(cell).SelStart(), 0);
      EXPECT_EQ(TextBox(cell).SelLength(), static_cast<int>(c.shown.size()));
    }
  }
}

}  // namespace
}  // namespace screens
