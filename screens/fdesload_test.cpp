// The desiccation database screen on the virtual driver.

#include "screens/fdesload.h"

#include <gtest/gtest.h>

#include "forms/control_kinds.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyDown;
using forms::kKeyEnter;
using forms::kKeyEsc;

const std::string kThreeSites =
    " 1\nEstuary, upper reach\n 90 60\n 2.72 4.41 0.40 2.2\n"
    " 2\nHarbour basin with a name longer than the list takes\n 70 30.5\n 2.55 3.21 0.65 1.6\n"
    " 3\nRiver\n 45 25\n 2.70 2.19 0.38 1.5\n";

class FdesloadTest : public VardeloFixture {
 protected:
  void Database(const std::string& text) { WriteAll(dir() + "/FDESICAT.DAT", text); }
  void Stored(float limit, float shrinkage, float depth) {
    pd().DesiccationLimit = limit;
    pd().ShrinkageLimit = shrinkage;
    pd().MaxDryingDepth = depth;
  }
  void ExpectStored(float limit, float shrinkage, float depth) {
    EXPECT_EQ(pd().DesiccationLimit, limit);
    EXPECT_EQ(pd().ShrinkageLimit, shrinkage);
    EXPECT_EQ(pd().MaxDryingDepth, depth);
  }
};

TEST_F(FdesloadTest, ListsEachSiteWithItsPlasticityIndex) {
  Database(kThreeSites);
  Run("Fdesload");
  EXPECT_EQ(Win().Caption(), "DESICCATION PARAMETERS");
  forms::Rect frame = Win().Frame();
  EXPECT_EQ(std::vector<int>({frame.row, frame.col, frame.height, frame.width}),
            std::vector<int>({1, 11, 23, 55}));
  forms::ListControl& list = Win().Get<forms::ListControl>("List1");
  EXPECT_EQ(std::vector<int>({list.Row(), list.Col(), list.Height(), list.Width()}),
            std::vector<int>({4, 4, 14, 45}));
  ASSERT_EQ(list.ListCount(), 3);
  // The site fills 33 characters before the index: "River" gains 28 spaces, and the long harbour
  // name is cut after "longer ".
  EXPECT_EQ(list.List(0), "Estuary, upper reach             60");
  EXPECT_EQ(list.List(1), "Harbour basin with a name longer 30.5");
  EXPECT_EQ(list.List(2), "River                            25");
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(Win().Focused(), &list);
  std::vector<std::string> order;
  for (const forms::Control* c : Win().TabStops()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"List1", "Command1", "Command2"}));
  EXPECT_EQ(Win().DefaultButton()->Caption(), "&Continue");
  EXPECT_EQ(Win().CancelButton()->Caption(), "Cance&L");
  for (const char* text : {"Please Select Desired Database:", "Plasticity", "Index", "Site"})
    EXPECT_TRUE(driver().Shows(text)) << text << "\n" << driver().Text();
  EXPECT_TRUE(Win().Missing().empty());
}

TEST_F(FdesloadTest, ContinueCopiesTheChosenRecordIntoDesication) {
  Database(kThreeSites);
  // 9 occurs in no copied field of the file, so each of the three must be overwritten to pass.
  Stored(9, 9, 9);
  // Two Downs from index 0 reach the third record, and Enter presses Continue.
  driver().Press(kKeyDown).Press(kKeyDown).Press(kKeyEnter);
  Run("Fdesload");
  EXPECT_EQ(Active(), "Desication");
  ExpectStored(2.19f, 0.38f, 1.5f);
  EXPECT_EQ(Win()("Text1").Text(), "2.19");
  EXPECT_EQ(Win()("Text2").Text(), "0.38");
  EXPECT_EQ(Win()("Text3").Text(), "1.5");

  // The first line, as selected on Load.
  Fresh();
  Database(kThreeSites);
  Enter();
  Run("Fdesload");
  ExpectStored(4.41f, 0.40f, 2.2f);
}

TEST_F(FdesloadTest, CancelChangesNothing) {
  Database(kThreeSites);
  Stored(1.5f, 0.9f, 2);
  driver().Press(kKeyDown).Press(kKeyEsc);
  Run("Fdesload");
  EXPECT_EQ(Active(), "Desication");
  ExpectStored(1.5f, 0.9f, 2);

  // Continue with no line chosen copies nothing either.
  Fresh();
  Database(kThreeSites);
  Stored(1.5f, 0.9f, 2);
  Run("Fdesload");
  // Index -1 means no line is chosen. The screen is still open because no key was queued, and
  // Continue returns to the caller without a message.
  Win().Get<forms::ListControl>("List1").SetListIndex(-1);
  EXPECT_EQ(Win().Click(Win()("Command1")), forms::Next::Show("Desication"));
  EXPECT_FALSE(driver().EverShowed("ERROR!!"));
  ExpectStored(1.5f, 0.9f, 2);
}

TEST_F(FdesloadTest, AFileThatCannotBeListedIsReportedAndNothingChanges) {
  struct Case {
    std::string what, text, reason;
  };
  const Case cases[] = {
      {"missing", "", "The file is not in the current directory."},
      {"empty", "", "The file is empty."},
      {"ends inside a record", kThreeSites + " 4\nLast\n",
       "The file ends inside a record (after line 14)."},
      {"line 3 with a comma", " 1\nA\n 40,25\n 1 2 3 4\n", "Line 3 is not in the expected form."},
      {"line 4 short", " 1\nA\n 40 25\n 1 2 3\n", "Line 4 is not in the expected form."},
      {"beyond a SINGLE", " 1\nA\n 40 25\n 1 2 3 1E39\n",
       "Line 4 holds a number beyond the single-precision range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.what != "missing") Database(c.text);
    Stored(1.5f, 0.9f, 2);
    Enter();  // answers the message
    Run("Fdesload");
    EXPECT_TRUE(driver().EverShowed(" ERROR!! "));
    EXPECT_TRUE(driver().EverShowed("The Database File FDESICAT.DAT cannot be Used:"));
    EXPECT_TRUE(driver().EverShowed(c.reason)) << driver().Text();
    // A file that fails on load closes the screen at once, back to its caller.
    EXPECT_EQ(Active(), "Desication");
    ExpectStored(1.5f, 0.9f, 2);
  }
}

TEST_F(FdesloadTest, ARecordThatCannotBeReadAgainLeavesTheValues) {
  struct Case {
    std::string what, text, reason;
  };
  const Case cases[] = {
      {"cut short", kThreeSites.substr(0, kThreeSites.find(" 3\nRiver")) + " 3\nRiver\n 45 25\n",
       "The file ends inside a record (after line 11)."},
      {"the chosen record damaged",
       kThreeSites.substr(0, kThreeSites.find(" 2.70 2.19")) + " 2.70 2.19 x 1.5\n",
       "Line 12 is not in the expected form."},
      {"fewer records", kThreeSites.substr(0, kThreeSites.find(" 3\nRiver")),
       "The file has changed since its list was shown."},
      {"another site in its place",
       kThreeSites.substr(0, kThreeSites.find("River")) + "Lake\n 45 25\n 2.70 2.19 0.38 1.5\n",
       "The file has changed since its list was shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Database(kThreeSites);
    Stored(1.5f, 0.9f, 2);
    // Two Downs choose the third record and nothing presses Continue yet, so the list stays open
    // while the file is replaced.
    driver().Press(kKeyDown).Press(kKeyDown);
    Run("Fdesload");
    ASSERT_EQ(Active(), "Fdesload");
    Database(c.text);
    // Click runs Continue directly and returns where it leads: the caller, even when the second
    // reading fails.
    EXPECT_EQ(Win().Click(Win()("Command1")), forms::Next::Show("Desication"));
    EXPECT_TRUE(driver().EverShowed(c.reason)) << driver().Text();
    ExpectStored(1.5f, 0.9f, 2);
  }
}

TEST_F(FdesloadTest, TheShippedDatabase) {
  Copy("FDESICAT.DAT", "FDESICAT.DAT");
  // One Down and Enter take the second record.
  driver().Press(kKeyDown);
  Enter();
  Run("Fdesload");
  EXPECT_EQ(Active(), "Desication");
  // The numbers of the shipped file are not repeated here; only their order and sign are checked.
  EXPECT_GT(pd().DesiccationLimit, pd().ShrinkageLimit);
  EXPECT_GT(pd().MaxDryingDepth, 0);
}

}  // namespace
}  // namespace screens
