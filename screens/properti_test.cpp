// The two pages of the material property table on the virtual driver.

#include "screens/properti.h"

#include <gtest/gtest.h>

#include "screens/conventions.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyDown;
using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyLeft;
using forms::kKeyRight;
using forms::kKeyTab;
using forms::kKeyUp;

// The screen's own constant has internal linkage in its source file, so the text is repeated here
// and must change together with it.
const char* const kNegative = "There can't be a Material Property with";

// Names a control as "Text1(3)", so that a failed comparison prints something readable; a null
// pointer, when nothing has the focus, gives "(none)".
std::string Cell(const forms::Control* c) {
  return c ? c->Name() + "(" + std::to_string(c->Index()) + ")" : "(none)";
}

class PropertiTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    Stands();
  }
  // The screens of other parts that the table leads to.
  void Stands() {
    // Maproper is the screen shown when the table moves on to another material, so reaching it
    // means that CurrentItem was advanced.
    for (const char* name : {"Ncfounda", "Mapricom", "Nndflaye", "Propload", "Maproper"})
      RegisterScreen(ctx(), name, [name](AppContext&) { return StandIn(name); });
  }
  // Starts over within one test. The problem has to be filled in after this call, as the loops
  // below do.
  void Again() {
    Fresh();
    Stands();
  }
  // Material `current` of one foundation and two fill materials.
  void Problem(int16_t current) {
    // Positions run through the foundation first and then the fill: 1 is the foundation material,
    // 2 and 3 are fill materials 1 and 2. Position 3 is therefore the last one.
    pd().NumFoundationMaterials = 1;
    pd().NumFillMaterials = 2;
    pd().CurrentItem = current;
  }
  // Points from..to of material c, each non-empty.
  void Points(int c, int from, int to) {
    // The middle index is the quantity: 1 void ratio, 2 effective stress, 3 permeability. All
    // three stay positive up to point 60, where the void ratio is 3 - 2.4 = 0.6, so these points
    // pass the check for negative values and never count as empty.
    for (int p = from; p <= to; ++p) {
      pd().MaterialCurve[c][1][p] = 3.0f - 0.04f * p;
      pd().MaterialCurve[c][2][p] = 10.0f * p;
      pd().MaterialCurve[c][3][p] = 1e-6f / p;
    }
  }
  // Returns a reference, so the same call sets a value before Run and reads it afterwards.
  float& Curve(int c, int q, int p) { return pd().MaterialCurve[c][q][p]; }
};

TEST_F(PropertiTest, LayoutOfBothPages) {
  struct Case {
    int page;
    std::string name;
    int firstPoint;
    std::vector<std::pair<std::string, int>> buttons;
  };
  const Case cases[] = {
      {1, "Properti", 1, {{"Command1", 5}, {"Command2", 23}, {"Command4", 42}, {"Command3", 60}}},
      {2, "Propert2", 31, {{"Command1", 9}, {"Command2", 32}, {"Command3", 56}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Again();
    // Position 2 is the first fill material, hence No.1 in the caption.
    Problem(2);
    Run(c.name);
    forms::Window& w = Win();
    EXPECT_TRUE(w.Maximised());
    EXPECT_EQ(w.Caption(), "PROPERTIES OF DREDGED FILL MATERIAL No.1");
    for (auto& [name, col] : c.buttons) {
      EXPECT_EQ(w(name).Row(), 20) << name;
      EXPECT_EQ(w(name).Col(), col) << name;
    }
    EXPECT_EQ(w.Find("Command4") != nullptr, c.page == 1);
    const int cols[] = {4, 15, 26, 43, 54, 65};
    for (int a = 0; a < 6; ++a) {
      for (int i = 0; i < 15; ++i) {
        // The design holds just element 0 of each cell array. Elements 1 to 14 are added by Load,
        // so the layout can be checked only on a window that has been run.
        forms::Control& cell = w("Text" + std::to_string(a + 1), i);
        EXPECT_EQ(cell.Row(), 4 + i);
        EXPECT_EQ(cell.Col(), cols[a]);
        // The cells of one half touch without a gap: 4 + 11 = 15 and 15 + 11 = 26, and likewise
        // 43, 54 and 65 on the right.
        EXPECT_EQ(cell.Width(), 11);
        EXPECT_TRUE(cell.Visible());
      }
    }
    EXPECT_EQ(w("Label13", 0).Caption(), std::to_string(c.firstPoint));
    // The last row of the right half is 29 points past the first: 30 on page 1, 60 on page 2.
    EXPECT_EQ(w("Label14", 14).Caption(), std::to_string(c.firstPoint + 29));
    EXPECT_EQ(w("Label14", 0).Col(), 39);
    EXPECT_TRUE(w.Missing().empty()) << w.Missing().front();
    // Rows 1 and 2 of the window: the headings of both halves.
    for (const char* heading : {"Void", "Ratio", "Effective", "Stress", "Permea-", "bility"}) {
      // The driver's rows are one further down than the window's, so window row 1 is looked up in
      // screen row 2, and the second heading line in row 3.
      size_t at = driver().Row(2).find(heading);
      if (std::string_view(heading) == "Ratio" || std::string_view(heading) == "Stress" ||
          std::string_view(heading) == "bility")
        at = driver().Row(3).find(heading);
      EXPECT_NE(at, std::string::npos) << heading;
    }

    // Tab: across each row of the left half from the top down, then the right half.
    std::vector<forms::Control*> stops = w.TabStops();
    ASSERT_GE(stops.size(), 90u);
    // A cell's stop is 45 for the right half, plus 3 per row, plus its place among the three
    // quantities. Text3(14) is 0 + 42 + 2 = 44, Text4(0) is 45 and Text6(14) is 45 + 42 + 2 = 89.
    EXPECT_EQ(Cell(stops[0]), "Text1(0)");
    EXPECT_EQ(Cell(stops[2]), "Text3(0)");
    EXPECT_EQ(Cell(stops[3]), "Text1(1)");
    EXPECT_EQ(Cell(stops[44]), "Text3(14)");
    EXPECT_EQ(Cell(stops[45]), "Text4(0)");
    EXPECT_EQ(Cell(stops[89]), "Text6(14)");
    EXPECT_EQ(stops[90]->Name(), "Command1");
  }
}

TEST_F(PropertiTest, LoadShowsStoredPointsInTheirForms) {
  Problem(1);
  Curve(1, 1, 1) = 1.5f;
  Curve(1, 2, 1) = 10;
  Curve(1, 3, 1) = 1e-7f;
  // Point 16 is the top row of the right half, 1 + 15 + 0. One nonzero value makes the point
  // non-empty, so its two zeros are shown as well, each in the form of its column.
  Curve(1, 2, 16) = 250;  // a point with one value: shown whole
  Curve(1, 3, 31) = 2;    // page 2 only
  Run("Properti");
  EXPECT_EQ(Win()("Text1", 0).Text(), "1.50");
  EXPECT_EQ(Win()("Text2", 0).Text(), "10");
  EXPECT_EQ(Win()("Text3", 0).Text(), "1.000E-07");
  EXPECT_EQ(Win()("Text4", 0).Text(), "0.00");
  EXPECT_EQ(Win()("Text5", 0).Text(), "250");
  EXPECT_EQ(Win()("Text6", 0).Text(), "0.000E+00");
  EXPECT_EQ(Win()("Text1", 1).Text(), "") << "an empty point leaves its cells empty";
  Again();
  Problem(1);
  // Point 31 is element 0 of page 2. The same Text3 cell that shows point 1 on page 1 shows this
  // one here.
  Curve(1, 3, 31) = 25;
  Run("Propert2");
  EXPECT_EQ(Win()("Text3", 0).Text(), "2.500E+01");
  EXPECT_EQ(Win()("Text1", 0).Text(), "0.00");
}

// All cells are blank, so Continue stores zeros over points 1 to 30 and recounts the curve: the
// old count of 9 becomes 0. The count stops at the page's last point, so the value at point 45 is
// neither overwritten nor counted.
TEST_F(PropertiTest, ANewMaterialStoresAnEmptyCurveAndGoesOn) {
  Problem(2);
  pd().Material[2][5] = 9;
  Curve(2, 1, 45) = 7;  // page 2 is left alone by page 1
  Enter();
  Run("Properti");
  EXPECT_EQ(Active(), "Maproper");
  EXPECT_EQ(pd().CurrentItem, 3);
  EXPECT_EQ(pd().Material[2][5], 0);
  EXPECT_EQ(Curve(2, 1, 45), 7);
}

TEST_F(PropertiTest, TypedValuesAreStoredAndShownAgain) {
  Problem(1);
  // Tab runs across the row, so the three numbers fill the void ratio, stress and permeability of
  // point 1, and the count becomes 1.
  driver().Type("1.2").Press(kKeyTab).Type("5").Press(kKeyTab).Type("0.0000001");
  Enter();
  Run("Properti");
  EXPECT_EQ(Curve(1, 1, 1), 1.2f);
  EXPECT_EQ(Curve(1, 2, 1), 5);
  EXPECT_EQ(Curve(1, 3, 1), 1e-7f);
  EXPECT_EQ(pd().Material[1][5], 1);
  Again();
  Problem(1);
  Curve(1, 1, 1) = 1.2f;
  Curve(1, 3, 1) = 1e-7f;
  Run("Properti");
  EXPECT_EQ(Win()("Text3", 0).Text(), "1.000E-07");
}

// The choice of page goes by where the count stopped, not by the count itself. With 28 points it
// stops at the empty point 29 and the material is finished; with 29 it stops at the empty point
// 30, and with 30 at the page's end, also 30. Both of these open page 2.
TEST_F(PropertiTest, TheCountDecidesWhetherPage2IsShown) {
  struct Case {
    int filled;  // points 1..filled
    std::string after;
    float count;
  };
  const Case cases[] = {
      {12, "Maproper", 12}, {28, "Maproper", 28}, {29, "Propert2", 29}, {30, "Propert2", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filled);
    Again();
    Problem(1);
    Points(1, 1, c.filled);
    Enter();
    Run("Properti");
    EXPECT_EQ(Active(), c.after);
    EXPECT_EQ(pd().Material[1][5], c.count);
    // Page 2 belongs to the same material, so CurrentItem must not advance until that page is
    // left.
    EXPECT_EQ(pd().CurrentItem, c.after == "Propert2" ? 1 : 2);
    if (c.after == "Propert2") {
      EXPECT_EQ(Win().Caption(), "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1");
    }
  }
  // Page 2 counts from point 1 again.
  Again();
  Problem(1);
  Points(1, 1, 29);
  // The first Enter is Continue on page 1, the second Continue on page 2. Point 30 is empty, so
  // the count from point 1 ends at 29 on page 2 too.
  Enter();
  Enter();
  Run("Properti");
  EXPECT_EQ(Active(), "Maproper");
  EXPECT_EQ(pd().Material[1][5], 29);
  Again();
  Problem(1);
  Points(1, 1, 60);
  Enter();
  Enter();
  Run("Properti");
  EXPECT_EQ(pd().Material[1][5], 60);
  EXPECT_EQ(pd().CurrentItem, 2);
}

TEST_F(PropertiTest, AnEmptyPointInTheMiddleEndsTheCurve) {
  Problem(1);
  Points(1, 1, 10);
  Run("Properti");
  // Point 5 typed as all zeros: the three cells of row 4 of the left half.
  forms::Window& w = Win();
  // A point is empty when all three of its values are zero. Element 4 is point 5, so the count
  // becomes 4, although points 6 to 10 remain in the curve.
  for (int a = 1; a <= 3; ++a) w("Text" + std::to_string(a), 4).SetText("0");
  forms::Next n = w.Click(w("Command1"));
  EXPECT_EQ(n, forms::Next::Show("Maproper"));
  EXPECT_EQ(pd().Material[1][5], 4);
  EXPECT_EQ(Curve(1, 2, 6), 60) << "the points after it stay";
  EXPECT_EQ(Curve(1, 2, 5), 0);
}

// The columns form a ring of six across both halves and the rows a ring of fifteen. Right from
// Text6 gives (5 + 1) % 6 = 0, which is Text1 in the same row; Up from row 0 gives (0 + 14) % 15 =
// 14.
TEST_F(PropertiTest, ArrowKeysGoRoundTheTable) {
  Problem(1);
  Run("Properti");
  forms::Window& w = Win();
  struct Case {
    std::string from;
    int index, key;
    std::string to;
  };
  const Case cases[] = {
      {"Text1", 3, kKeyRight, "Text2(3)"}, {"Text3", 3, kKeyRight, "Text4(3)"},
      {"Text6", 3, kKeyRight, "Text1(3)"}, {"Text1", 7, kKeyLeft, "Text6(7)"},
      {"Text4", 7, kKeyLeft, "Text3(7)"},  {"Text2", 0, kKeyUp, "Text2(14)"},
      {"Text5", 5, kKeyUp, "Text5(4)"},    {"Text5", 14, kKeyDown, "Text5(0)"},
      {"Text1", 0, kKeyDown, "Text1(1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + "(" + std::to_string(c.index) + ") key " + std::to_string(c.key));
    w.SetFocus(w(c.from, c.index));
    Key(c.key);
    EXPECT_EQ(Cell(w.Focused()), c.to);
  }
  // The apostrophe shares the Right arrow's code: it moves and types nothing.
  w.SetFocus(w("Text2", 2));
  w("Text2", 2).SetText("12");
  // The focus moves to Text3(2), so the keys sent afterwards land in that cell.
  Keys("'");
  EXPECT_EQ(Cell(w.Focused()), "Text3(2)");
  EXPECT_EQ(w("Text2", 2).Text(), "12");
  EXPECT_EQ(w("Text3", 2).Text(), "");
  // Keys outside the numeric ones leave nothing behind.
  Keys("4a5");
  EXPECT_EQ(w("Text3", 2).Text(), "45");
}

TEST_F(PropertiTest, ANegativeValueIsRefused) {
  Problem(1);
  Points(1, 1, 3);
  // Three Downs from element 0 reach element 3, which is point 4.
  driver().Press(kKeyDown).Press(kKeyDown).Press(kKeyDown);  // point 4
  driver().Type("1").Press(kKeyTab).Type("-5");
  Enter();
  Run("Properti");
  EXPECT_EQ(Active(), "Properti");
  EXPECT_TRUE(driver().EverShowed(kNegative));
  EXPECT_TRUE(driver().EverShowed("a Value Lower than Zero."));
  // The valid 1 typed in the same row is not stored either: the checks all pass before the first
  // value is written.
  EXPECT_EQ(Curve(1, 1, 4), 0) << "nothing stored";
  EXPECT_EQ(Win()("Text2", 3).Text(), "-5") << "the boxes as typed";

  // Beyond the single-precision range.
  Again();
  Problem(1);
  // A 1 with 40 zeros is 1e40, while single precision ends near 3.4e38.
  driver().Type("1" + std::string(40, '0'));
  Enter();
  Run("Properti");
  EXPECT_EQ(Active(), "Properti");
  EXPECT_TRUE(driver().EverShowed("This Number is too Large to be Stored,"));
  EXPECT_EQ(Curve(1, 1, 1), 0);
}

TEST_F(PropertiTest, MainMenu) {
  // A negative value and Yes: the menu, nothing stored, CurrentItem back to 1.
  Problem(3);
  Points(3, 1, 2);
  // Two Downs lead to the empty point 3, where -1 is typed. Esc is Main Menu and brings up the
  // question, and Enter answers Yes.
  driver().Press(kKeyDown).Press(kKeyDown).Type("-1").Press(kKeyEsc).Press(kKeyEnter);
  Run("Properti");
  EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(pd().CurrentItem, 1);
  EXPECT_EQ(Curve(3, 1, 1), 3.0f - 0.04f);

  // No: stays as typed.
  Again();
  Problem(3);
  // The first Esc is Main Menu, the second answers the question with No.
  driver().Type("-1").Press(kKeyEsc).Press(kKeyEsc);
  Run("Properti");
  EXPECT_EQ(Active(), "Properti");
  EXPECT_EQ(Win()("Text1", 0).Text(), "-1");
  EXPECT_EQ(pd().CurrentItem, 3);

  // Passing: stored; 29 points go on to page 2 first, whose Main Menu returns.
  struct Case {
    int filled;
    int16_t restart;
    std::string after;
  };
  for (const Case& c : {Case{5, 0, "Mainmenu"}, Case{5, 1, "Remamenu"}, Case{29, 0, "Propert2"}}) {
    SCOPED_TRACE(c.filled);
    Again();
    Problem(3);
    pd().RestartMode = c.restart;
    Points(3, 1, c.filled);
    driver().Press(kKeyEsc);
    Run("Properti");
    EXPECT_EQ(Active(), c.after);
    EXPECT_EQ(pd().Material[3][5], c.filled);
    // Going on to page 2 keeps the material selected; CurrentItem returns to 1 when the menu
    // itself is reached.
    EXPECT_EQ(pd().CurrentItem, c.after == "Propert2" ? 3 : 1);
  }
  Again();
  Problem(3);
  Points(3, 1, 29);
  // The first Esc stores page 1 and opens page 2, the 2 goes into its first cell, point 31, and
  // the second Esc stores that and leaves. Point 30 is still empty, so the count stays 29 despite
  // the value beyond it.
  driver().Press(kKeyEsc).Type("2").Press(kKeyEsc);
  Run("Properti");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(Curve(3, 1, 31), 2);
  EXPECT_EQ(pd().Material[3][5], 29);
  EXPECT_EQ(pd().CurrentItem, 1);

  // Page 2 left by Yes keeps page 1's points and count.
  Again();
  Problem(3);
  Points(3, 1, 40);
  pd().Material[3][5] = 40;
  driver().Press(kKeyEnter);  // page 1 stores 30 points and opens page 2
  // Page 2 starts at point 31, so twelve Downs reach 31 + 12 = 43.
  for (int i = 0; i < 12; ++i) driver().Press(kKeyDown);  // point 43, empty
  driver().Type("-4").Press(kKeyEsc).Press(kKeyEnter);
  Run("Properti");
  EXPECT_EQ(Active(), "Mainmenu");
  // Page 1 counts no further than point 30, which replaced the 40. Leaving page 2 unstored does
  // not recount, although points 31 to 40 are still in the curve.
  EXPECT_EQ(pd().Material[3][5], 30) << "the count page 1 stored stands";
  EXPECT_EQ(Curve(3, 1, 31), 3.0f - 0.04f * 31);
}

// The last position is the foundation and fill materials together, or in a restart the new fill
// materials alone: the final case stops at 1 in spite of the 5 and 5. After the last material
// CurrentItem stays where it is, unlike on the way to the menu.
TEST_F(PropertiTest, NextMaterialAfterTheLast) {
  struct Case {
    int16_t restart, foundation, fill, newFill, current;
    std::string next;
    int16_t currentAfter;
  };
  const Case cases[] = {
      {0, 1, 2, 0, 2, "Maproper", 3}, {0, 1, 2, 0, 3, "Ncfounda", 3},
      {0, 0, 2, 0, 2, "Mapricom", 2}, {1, 0, 0, 2, 1, "Maproper", 2},
      {1, 0, 0, 2, 2, "Nndflaye", 2}, {1, 5, 5, 1, 1, "Nndflaye", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next + " from " + std::to_string(c.current));
    Again();
    pd().RestartMode = c.restart;
    pd().NumFoundationMaterials = c.foundation;
    pd().NumFillMaterials = c.fill;
    pd().NumNewFillMaterials = c.newFill;
    pd().CurrentItem = c.current;
    Enter();
    Run("Properti");
    EXPECT_EQ(Active(), c.next);
    EXPECT_EQ(pd().CurrentItem, c.currentAfter);
  }
}

TEST_F(PropertiTest, UndoAndDatabaseStoreNothing) {
  Problem(1);
  Points(1, 1, 2);
  // End puts the cursor after "2.96", so the 9 makes it "2.969"; the 7 goes into point 3, which
  // has no stored value.
  driver().Press(forms::kKeyEnd).Type("9").Press(kKeyDown).Press(kKeyDown).Type("7");
  Run("Properti");
  forms::Window& w = Win();
  EXPECT_EQ(w("Text1", 0).Text(), "2.969");
  w.Click(w("Command3"));
  EXPECT_EQ(w("Text1", 0).Text(), "2.96") << "stored point back";
  EXPECT_EQ(w("Text1", 2).Text(), "7") << "a point stored empty keeps what is typed";
  EXPECT_EQ(w.Click(w("Command4")), forms::Next::Show("Propload"));
  EXPECT_EQ(Curve(1, 1, 3), 0);
  // Points() writes the curve directly and the count is made when the page stores, so 0 shows that
  // neither button stored anything.
  EXPECT_EQ(pd().Material[1][5], 0);
}

}  // namespace
}  // namespace screens
