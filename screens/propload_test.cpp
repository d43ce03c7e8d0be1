// The material property database screen Propload on the virtual driver. The
// table page it returns to is a stand-in, so these tests see only what
// Propload does to the problem.

#include "screens/propload.h"

#include <gtest/gtest.h>

#include "forms/control_kinds.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyDown;
using forms::kKeyEnter;

// Three soils of 2, 4 and 3 points; the third is the one the tests choose.
const char* const kThreeSoils =
    "1\nTypical CL clay\n0,CL,0,18,2.2,0,2\n1 2.2 0.01 1E-03\n2 1.5 100 2E-04\n"
    "2\nTypical CH clay\n0,CH,0,50,5,0,4\n1 5 .01 3E-03\n2 4 1 1E-03\n3 3 10 4E-04\n4 2 100 1E-04\n"
    "3\nTypical OH organic clay\n0,OH,0,45,6.5,0,3\n1 6.5 0.01 2.5E-03\n2 4.25 10 "
    "3.5E-04\n3 2.75 1000 6E-05\n";

class ProploadTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    Problem(kThreeSoils);
  }
  // A problem editing material 2, whose curve has 20 points; `database` as Maproper.dat.
  void Problem(const std::string& database) {
    Fresh();
    RegisterScreen(ctx(), "Properti", [](AppContext&) { return StandIn("Properti"); });
    WriteAll(dir() + "/Maproper.dat", database);
    pd().NumFillMaterials = 3;
    pd().CurrentItem = 2;
    for (int m = 1; m <= 3; ++m) {
      pd().Material[m] = {0, float(m), 2.65f, 0.04f, 0.15f, 20};
      for (int p = 1; p <= 20; ++p)
        for (int q = 1; q <= 3; ++q) pd().MaterialCurve[m][q][p] = float(m * 100 + p + q);
    }
    before_ = pd();
  }
  // The problem as before, but for material 2's curve.
  void ExpectOnlyCurveChanged(const std::vector<data::CurvePoint>& curve) {
    data::ProblemData expected = before_;
    for (auto& q : expected.MaterialCurve[2]) q.fill(0);
    for (size_t j = 0; j < curve.size(); ++j) {
      expected.MaterialCurve[2][1][j + 1] = curve[j].voidRatio;
      expected.MaterialCurve[2][2][j + 1] = curve[j].stress;
      expected.MaterialCurve[2][3][j + 1] = curve[j].permeability;
    }
    EXPECT_TRUE(pd() == expected);
  }
  data::ProblemData before_;
};

TEST(ProploadDesignTest, PlacesHeadingsListAndButtons) {
  forms::Window w(ProploadDesign());
  EXPECT_EQ(w.Caption(), "MATERIAL PROPERTIES");
  EXPECT_EQ(std::make_tuple(w.Row(), w.Col(), w.Height(), w.Width()),
            std::make_tuple(0, 4, 24, 71));
  struct Place {
    const char* name;
    int row, col, height, width;
    const char* caption;
  };
  const Place places[] = {
      {"Label1", 1, 4, 1, 51, "Please Select Desired Material Properties:"},
      {"Label2", 5, 10, 1, 7, "Site"},
      {"Label3", 4, 27, 2, 11, "Unified Soil Class."},
      {"Label4", 4, 42, 2, 11, "Plasticity Index"},
      {"Label5", 3, 55, 3, 9, " Initial Void Ratio"},
      {"List1", 6, 4, 13, 61, ""},
      {"Command1", 19, 12, 3, 12, "&Continue"},
      {"Command2", 19, 37, 3, 12, "Cance&L"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const forms::Control& c = w(p.name);
    EXPECT_EQ(std::make_tuple(c.Row(), c.Col(), c.Height(), c.Width()),
              std::make_tuple(p.row, p.col, p.height, p.width));
    EXPECT_EQ(c.Caption(), p.caption);
  }
  for (const char* heading : {"Label2", "Label3", "Label4", "Label5"})
    EXPECT_EQ(w(heading).Design().bg, forms::Colour::kBlue) << heading;
  std::vector<std::string> order;
  for (forms::Control* c : w.TabStops()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"List1", "Command1", "Command2"}));
  EXPECT_EQ(w.DefaultButton()->Name(), "Command1");
  EXPECT_EQ(w.CancelButton()->Name(), "Command2");
  EXPECT_TRUE(w.Missing().empty());
}

TEST_F(ProploadTest, ListsEverySoilAndSelectsTheFirst) {
  Run("Propload");
  forms::ListControl& list = Win().Get<forms::ListControl>("List1");
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(list.List(0), "Typical CL clay          CL             18         2.20 ");
  EXPECT_EQ(list.List(2), "Typical OH organic clay  OH             45         6.50 ");
  EXPECT_TRUE(driver().Shows("Typical CH clay          CH             50         5.00"));
  EXPECT_TRUE(driver().Shows("Unified"));
  EXPECT_TRUE(driver().Shows("Plasticity"));
  EXPECT_EQ(pd(), before_) << "Load changes nothing";
}

// The curve is replaced whole (the 20 old points go) and nothing else changes,
// not even the point count, which the table recounts when it is left.
TEST_F(ProploadTest, ContinueCopiesTheChosenSoilsCurve) {
  driver().Press(kKeyDown).Press(kKeyDown).Press(kKeyEnter);
  Run("Propload");
  EXPECT_EQ(Active(), "Properti");
  EXPECT_FALSE(driver().EverShowed("ERROR!!"));
  ExpectOnlyCurveChanged({{.stress = 0.01f, .voidRatio = 6.5f, .permeability = 2.5E-03f},
                          {.stress = 10, .voidRatio = 4.25f, .permeability = 3.5E-04f},
                          {.stress = 1000, .voidRatio = 2.75f, .permeability = 6E-05f}});
  EXPECT_EQ(pd().Material[2][5], 20);
}

TEST_F(ProploadTest, CancelChangesNothing) {
  driver().Press(kKeyDown).Alt('l');
  Run("Propload");
  EXPECT_EQ(Active(), "Properti");
  EXPECT_TRUE(pd() == before_);
}

// A database that cannot be listed in full is reported, and the table shows
// again with the curve as it was.
TEST_F(ProploadTest, ABadDatabaseIsReportedAndTheCurveKept) {
  std::string sixtyOne = "1\nTypical big\n0,CH,0,50,5,0,61\n";
  for (int j = 1; j <= 61; ++j) sixtyOne += std::to_string(j) + " 1 1 1\n";
  struct Case {
    std::string name;
    std::string text;  // "" and `missing`: no file at all
    bool missing;
    std::string message;
  };
  const Case cases[] = {
      {"missing", "", true, "was not Found in the Current Directory."},
      {"empty", "", false, "holds no Materials."},
      {"malformed", std::string(kThreeSoils) + "4\nTypical\n0,CH,0,x\n", false,
       "is not in the Expected Form (line 21)."},
      {"61 points", sixtyOne, false, "more than 60 Points (line 3)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Problem(c.text);
    if (c.missing) std::filesystem::remove(dir() + "/Maproper.dat");
    driver().Press(kKeyEnter);  // OK on the message; nothing is left for Propload
    Run("Propload");
    EXPECT_TRUE(driver().EverShowed(" ERROR!! "));
    EXPECT_TRUE(driver().EverShowed("The Material Property Database Maproper.dat") ||
                driver().EverShowed("A Material of the Database Maproper.dat has"));
    EXPECT_TRUE(driver().EverShowed(c.message));
    EXPECT_EQ(Active(), "Properti");
    EXPECT_TRUE(pd() == before_);
  }
}

// The file is read again on Continue: when it broke since the list was made,
// the curve stays as it was instead of being cleared first.
TEST_F(ProploadTest, ContinueKeepsTheCurveWhenTheChosenRecordCannotBeRead) {
  app().Start("Propload");
  ASSERT_EQ(Win().Get<forms::ListControl>("List1").ListCount(), 3);
  WriteAll(dir() + "/Maproper.dat", std::string(kThreeSoils).substr(0, 200));
  driver().Press(kKeyDown).Press(kKeyDown).Press(kKeyEnter).Press(kKeyEnter);
  while (app().Step()) {
  }
  EXPECT_TRUE(driver().EverShowed("is not in the Expected Form"));
  EXPECT_EQ(Active(), "Properti");
  EXPECT_TRUE(pd() == before_);

  // A record before the chosen one may break too: nothing is copied either.
  Problem(kThreeSoils);
  app().Start("Propload");
  std::remove((dir() + "/Maproper.dat").c_str());
  driver().Press(kKeyEnter).Press(kKeyEnter);
  while (app().Step()) {
  }
  EXPECT_TRUE(driver().EverShowed("was not Found in the Current Directory."));
  EXPECT_TRUE(pd() == before_);
}

// With the real table page: Database, the second soil, Continue on the table,
// which then counts the copied points and goes on.
TEST_F(ProploadTest, TheTableShowsTheCopiedCurveAndCountsIt) {
  Fresh();
  WriteAll(dir() + "/Maproper.dat", kThreeSoils);
  RegisterScreen(ctx(), "Mapricom", [](AppContext&) { return StandIn("Mapricom"); });
  pd().NumFillMaterials = 1;
  pd().CurrentItem = 1;
  pd().Material[1] = {0, 5, 2.65f, 0.04f, 0.15f, 0};
  driver().Alt('d').Press(kKeyDown).Press(kKeyEnter);
  Run("Properti");
  ASSERT_EQ(Active(), "Properti");
  EXPECT_TRUE(driver().EverShowed("Typical CH clay"));
  EXPECT_EQ(Win()("Text1", 3).Text(), "2.00");
  EXPECT_EQ(Win()("Text3", 3).Text(), "1.000E-04");
  EXPECT_EQ(Win()("Text1", 4).Text(), "");
  driver().Press(kKeyEnter);
  Run("Properti");
  EXPECT_EQ(Active(), "Mapricom");
  EXPECT_EQ(pd().Material[1][5], 4);
  EXPECT_EQ(pd().MaterialCurve[1][2][2], 1);
}

TEST(CopySoilCurveTest, RefusesWhatTheCurveCannotHold) {
  auto pd = std::make_unique<data::ProblemData>();
  pd->MaterialCurve[1][1][1] = 9;
  const data::ProblemData before = *pd;
  SoilRecord tooMany{"s", "CH", 1, 1, std::vector<data::CurvePoint>(61, data::CurvePoint{1, 1, 1})};
  SoilRecord good{
      "s", "CH", 1, 1, {data::CurvePoint{.stress = 2, .voidRatio = 1, .permeability = 3}}};
  EXPECT_FALSE(CopySoilCurve(tooMany, 1, *pd));
  EXPECT_FALSE(CopySoilCurve(good, 0, *pd));
  EXPECT_FALSE(CopySoilCurve(good, 31, *pd));
  EXPECT_TRUE(*pd == before);
  EXPECT_TRUE(CopySoilCurve(good, 30, *pd));
  EXPECT_EQ(pd->MaterialCurve[30][3][1], 3);
}

}  // namespace
}  // namespace screens
