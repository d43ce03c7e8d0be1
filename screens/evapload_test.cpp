// The climate database screen on the virtual driver.

#include "screens/evapload.h"

#include <gtest/gtest.h>

#include "forms/control_kinds.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyDown;
using forms::kKeyEnter;
using forms::kKeyEsc;

// Site n: evaporation n + m/100 and rainfall n + m/1000 in month m.
std::string Site(int n, const std::string& name) {
  std::string s = " " + std::to_string(n) + "\n" + name + "\n";
  for (int m = 1; m <= 12; ++m)
    s += " " + std::to_string(m) + " " + std::to_string(n + m / 100.0) + " " +
         std::to_string(n + m / 1000.0) + "\n";
  return s;
}

const std::string kTwoSites =
    Site(1, "Gulf coast, lower bay") + Site(2, "Interior valley site far inland");

class EvaploadTest : public VardeloFixture {
 protected:
  // The spelling of one of the screens: names are matched without regard to case.
  void Database(const std::string& text) { WriteAll(dir() + "/EVAPRECI.dat", text); }
  void StoredOnes() {
    // 0.5 is exact in a float and occurs in no site of kTwoSites, so an overwritten month can't
    // pass for an untouched one.
    for (int m = 1; m <= 12; ++m) pd().Climate[1][m] = pd().Climate[2][m] = 0.5f;
  }
  void ExpectOnes() {
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(pd().Climate[1][m], 0.5f) << m;
      EXPECT_EQ(pd().Climate[2][m], 0.5f) << m;
    }
  }
};

TEST_F(EvaploadTest, ListsEachSite) {
  Database(kTwoSites);
  Run("Evapload");
  EXPECT_EQ(Win().Caption(), "PRECIPITATION AND EVAPORATION");
  forms::Rect frame = Win().Frame();
  EXPECT_EQ(std::vector<int>({frame.row, frame.col, frame.height, frame.width}),
            std::vector<int>({1, 12, 23, 53}));
  forms::ListControl& list = Win().Get<forms::ListControl>("List1");
  EXPECT_EQ(std::vector<int>({list.Row(), list.Col(), list.Height(), list.Width()}),
            std::vector<int>({4, 3, 14, 45}));
  ASSERT_EQ(list.ListCount(), 2);
  // Names are cut or padded to 25 characters: the first has 21 and gains four spaces, the second
  // loses its last word.
  EXPECT_EQ(list.List(0), "Gulf coast, lower bay    ");
  EXPECT_EQ(list.List(1), "Interior valley site far ");
  EXPECT_EQ(list.ListIndex(), 0);
  std::vector<std::string> order;
  for (const forms::Control* c : Win().TabStops()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"List1", "Command1", "Command2"}));
  EXPECT_EQ(Win().DefaultButton()->Caption(), "&Continue");
  EXPECT_EQ(Win().CancelButton()->Caption(), "Cance&L");
  EXPECT_TRUE(driver().Shows("Please Select Desired Database:"));
  EXPECT_TRUE(driver().Shows("Site"));
  EXPECT_TRUE(Win().Missing().empty());
}

TEST_F(EvaploadTest, TheSecondSiteReplacesAllTwentyFourValues) {
  Database(kTwoSites);
  StoredOnes();
  // The list starts on index 0, so one Down chooses the second site and Enter presses the default
  // button, Continue.
  driver().Press(kKeyDown).Press(kKeyEnter);
  Run("Evapload");
  EXPECT_EQ(Active(), "Anpreeva");
  for (int m = 1; m <= 12; ++m) {
    // The table holds floats, so the expected double is narrowed first; 2.01 as a double would not
    // equal the stored value.
    EXPECT_EQ(pd().Climate[1][m], static_cast<float>(2 + m / 100.0)) << m;
    EXPECT_EQ(pd().Climate[2][m], static_cast<float>(2 + m / 1000.0)) << m;
  }
  EXPECT_EQ(Win()("Text1", 0).Text(), "2.01") << "Load shows two decimals";
  // Index 11 is December: rainfall 2 + 12/1000 = 2.012 shows as 2.01, evaporation 2 + 12/100 as
  // 2.12.
  EXPECT_EQ(Win()("Text2", 11).Text(), "2.01");
  EXPECT_EQ(Win()("Text1", 11).Text(), "2.12");
}

TEST_F(EvaploadTest, CancelChangesNothing) {
  Database(kTwoSites);
  StoredOnes();
  driver().Press(kKeyDown).Press(kKeyEsc);
  Run("Evapload");
  EXPECT_EQ(Active(), "Anpreeva");
  ExpectOnes();
}

TEST_F(EvaploadTest, AFileThatCannotBeUsedChangesNothing) {
  struct Case {
    std::string what, text, reason;
    bool atLoad;  // else the file goes bad between the list and Continue
  };
  std::string badMonth = kTwoSites;
  badMonth.replace(badMonth.rfind(" 7 2.07"), 7, " 7 2.07,");
  const Case cases[] = {
      {"missing", "", "The file is not in the current directory.", true},
      {"empty", "\n", "The file is empty.", true},
      {"ends inside a record", kTwoSites + " 3\nLast\n 1 2 3\n",
       "The file ends inside a record (after line 31).", true},
      {"a month line with two numbers", " 1\nA\n 1 0.5\n", "Line 3 is not in the expected form.",
       true},
      {"a month line with a comma", badMonth, "Line 23 is not in the expected form.", false},
      {"cut short", kTwoSites.substr(0, kTwoSites.rfind(" 12 ")),
       "The file ends inside a record (after line 27).", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh fixture, and the ones are stored again before the screen runs,
    // so that ExpectOnes covers this case alone.
    Fresh();
    StoredOnes();
    if (c.atLoad) {
      if (c.what != "missing") Database(c.text);
      Enter();  // answers the message
      Run("Evapload");
      EXPECT_EQ(Active(), "Anpreeva");
    } else {
      Database(kTwoSites);
      driver().Press(kKeyDown);
      Run("Evapload");
      // With no key left the list stays open, so the file can be replaced before Continue, which
      // reads it again.
      ASSERT_EQ(Active(), "Evapload");
      Database(c.text);
      EXPECT_EQ(Win().Click(Win()("Command1")), forms::Next::Show("Anpreeva"));
    }
    EXPECT_TRUE(driver().EverShowed("The Database File EVAPRECI.DAT cannot be Used:"));
    EXPECT_TRUE(driver().EverShowed(c.reason)) << driver().Text();
    ExpectOnes();
  }
}

TEST_F(EvaploadTest, TheShippedDatabase) {
  Copy("EVAPRECI.DAT", "EVAPRECI.DAT");
  // Enter alone takes the first site, selected when the list opens.
  Enter();
  Run("Evapload");
  EXPECT_EQ(Active(), "Anpreeva");
  float year = 0;
  for (int m = 1; m <= 12; ++m) year += pd().Climate[1][m];
  EXPECT_GT(year, 1.0f) << "a year of pan evaporation, in feet";
  EXPECT_LT(year, 10.0f);
}

}  // namespace
}  // namespace screens
