// The print times and their new fill layers on the virtual driver.

#include "screens/dredgefillpt.h"

#include <gtest/gtest.h>

#include "screens/conventions.h"
#include "screens/fdrefill_test_support.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

using forms::kKeyDown;
using forms::kKeyEnter;
using forms::kKeyEsc;
using forms::kKeyTab;

TEST(DredgeFillPTDesignTest, PlacesAndOrdersTheControls) {
  forms::WindowDesign pt = DredgeFillPTDesign(LayoutProblem());
  // Position and size in the order row, column, height, width: the first window fills a screen of
  // 25 by 80.
  EXPECT_EQ(std::vector<int>({pt.row, pt.col, pt.height, pt.width}),
            std::vector<int>({0, 0, 25, 80}));
  // The first print option follows the month box, but the other two come after the three buttons,
  // as their tab numbers 8 and 9 demand.
  EXPECT_EQ(DesignTabOrder(pt),
            std::vector<std::string>({"Text1", "Text2", "Text3", "Text4", "Option1(0)", "Command1",
                                      "Command2", "Command3", "Option1(1)", "Option1(2)"}));
  forms::WindowDesign p2 = Dfptime2Design(LayoutProblem());
  EXPECT_EQ(std::vector<int>({p2.row, p2.col, p2.height, p2.width}),
            std::vector<int>({3, 10, 17, 60}));
  // Text2 stands before Text1 because the material is asked for above the void ratio.
  EXPECT_EQ(DesignTabOrder(p2), std::vector<std::string>({"Text2", "Text1", "Text3", "Command1",
                                                          "Command2", "Command3"}));
  for (const forms::WindowDesign* d : {&pt, &p2}) {
    forms::Window w(*d);
    EXPECT_EQ(w.DefaultButton()->Caption(), "&Continue");
    EXPECT_EQ(w.CancelButton()->Caption(), "&Main Menu");
    EXPECT_TRUE(w.Missing().empty());
  }
  // The options stay inside the frame, below its caption.
  forms::Window w(pt);
  for (int i = 0; i < 3; ++i) {
    forms::Rect o = w("Option1", i).ScreenRect(), f = w("Frame1").ScreenRect();
    // Both bounds are strict because the frame's first and last rows are its border. With a height
    // of 5 that leaves the offsets 1, 2 and 3 for the three options.
    EXPECT_GT(o.row, f.row);
    EXPECT_LT(o.row, f.row + f.height - 1);
  }
  EXPECT_TRUE(w("Option1", 0).Value());
}

// Starts each test at the first of three print times, whose data go to row 2. Keys are queued on
// the driver before Run shows the screen, so a test writes down the whole dialogue first and looks
// at the outcome afterwards. Tests that call Fresh in between set up the problem data again
// themselves.
class PrintTimesTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    DefineMaterials(pd());
    pd().NumScheduleRows = 4;  // three print times
    pd().CurrentItem = 1;
  }
  // Types a print time's four boxes, then Enter.
  void PrintTime(const std::string& time, const std::string& thickness, const std::string& periods,
                 const std::string& month) {
    // The closing key is left to the caller, who presses Enter for Continue or Esc for the main
    // menu. The focus ends on the month box, so one more Tab reaches the print options.
    driver().Type(time).Press(kKeyTab).Type(thickness).Press(kKeyTab).Type(periods);
    driver().Press(kKeyTab).Type(month);
  }
  // Types the new fill's three boxes (material, void ratio, sub-layers).
  void NewFill(const std::string& material, const std::string& voidRatio,
               const std::string& sublayers) {
    // The material comes first because Text2 has the first place in the tab order; here too the
    // caller presses the closing key.
    driver().Type(material).Press(kKeyTab).Type(voidRatio).Press(kKeyTab).Type(sublayers);
  }
  // Compares the whole problem except KeyRestoreText, which a run may change without any input
  // being stored. The argument is a copy, so adjusting it leaves the caller's snapshot as it was.
  bool Unchanged(data::ProblemData before) {
    before.KeyRestoreText = pd().KeyRestoreText;
    return pd() == before;
  }
  void ExpectShown(const std::string& message) {
    // Looks for a message line by line, as its lines stand on separate rows of the screen. For
    // "ab\rcd" the first pass takes 0 to 2 and the second 3 to 5; start then becomes 6, past the
    // size, and the loop ends. On the last line find returns npos, which min cuts down to the
    // size.
    size_t start = 0;
    while (start <= message.size()) {
      size_t end = std::min(message.find('\r', start), message.size());
      EXPECT_TRUE(driver().EverShowed(message.substr(start, end - start)))
          << message.substr(start, end - start);
      start = end + 1;
    }
  }
  using Row = std::array<float, data::kScheduleColumns + 1>;
};

TEST_F(PrintTimesTest, ContinueWalksThePrintTimesAndNewFills) {
  PrintTime("365", "0", "30", "6");
  driver().Press(kKeyEnter);
  PrintTime("400", "0.25", "40", "7");
  driver().Press(kKeyTab).Press(kKeyDown).Press(kKeyEnter);  // the second print option
  NewFill("5", "6", "4");
  driver().Press(kKeyEnter);
  PrintTime("500", "0", "50", "8");
  driver().Press(kKeyEnter);
  Run("DredgeFillPT");
  EXPECT_EQ(Active(), "Desication");
  for (const char* caption :
       {"DREDGED FILL DATA AT PRINT TIME No. 1 OF 3", "DREDGED FILL DATA AT PRINT TIME No. 2 OF 3",
        "DREDGED FILL PROPERTIES AT PRINT TIME No. 2 OF 3",
        "DREDGED FILL DATA AT PRINT TIME No. 3 OF 3"})
    EXPECT_TRUE(driver().EverShowed(caption)) << caption;
  EXPECT_FALSE(driver().EverShowed("DREDGED FILL PROPERTIES AT PRINT TIME No. 1"));
  EXPECT_FALSE(driver().EverShowed("DREDGED FILL PROPERTIES AT PRINT TIME No. 3"));
  // After the unused column 0 come time, thickness, periods, month, print option, void ratio,
  // material and sub-layers. The next row therefore ends in 6, 5, 4 although the boxes were typed
  // as 5, 6, 4.
  EXPECT_EQ(pd().FillSchedule[2], (Row{0, 365, 0, 30, 6, 1, 0, 0, 0}));
  EXPECT_EQ(pd().FillSchedule[3], (Row{0, 400, 0.25f, 40, 7, 2, 6, 5, 4}));
  EXPECT_EQ(pd().FillSchedule[4], (Row{0, 500, 0, 50, 8, 1, 0, 0, 0}));
  // The last Continue leaves CurrentItem on the final print time instead of counting past it.
  EXPECT_EQ(pd().CurrentItem, 3);
}

TEST_F(PrintTimesTest, RestartModeCountsNewLayersAndAcceptsAnyMaterial) {
  pd().RestartMode = 1;
  pd().NumNewFillLayers = 2;
  // With no schedule rows at all, the "OF 2" in the captions can come only from the number of new
  // fill layers.
  pd().NumScheduleRows = 0;
  PrintTime("100", "1", "10", "3");
  driver().Press(kKeyEnter);
  NewFill("9", "5", "4");  // no fill material has number 9
  driver().Press(kKeyEnter);
  PrintTime("200", "0", "20", "4");
  driver().Press(kKeyEnter);
  Run("DredgeFillPT");
  EXPECT_TRUE(driver().EverShowed("DREDGED FILL DATA AT PRINT TIME No. 1 OF 2"));
  EXPECT_TRUE(driver().EverShowed("DREDGED FILL PROPERTIES AT PRINT TIME No. 1 OF 2"));
  EXPECT_TRUE(driver().EverShowed("DREDGED FILL DATA AT PRINT TIME No. 2 OF 2"));
  EXPECT_FALSE(driver().EverShowed("ERROR!!"));
  EXPECT_EQ(Active(), "Remamenu");
  // Column 7 is the material and column 1 the time, so this shows that material 9 was stored and
  // that the second layer went to row 3.
  EXPECT_EQ(pd().FillSchedule[2][7], 9);
  EXPECT_EQ(pd().FillSchedule[3][1], 200);

  // After a new fill on the last layer the list ends as well.
  Fresh();
  pd().RestartMode = 1;
  pd().NumNewFillLayers = 1;
  pd().CurrentItem = 1;
  PrintTime("100", "1", "10", "3");
  driver().Press(kKeyEnter);
  NewFill("9", "5", "4");
  driver().Press(kKeyEnter);
  Run("DredgeFillPT");
  EXPECT_EQ(Active(), "Remamenu");
}

TEST_F(PrintTimesTest, PrintTimeChecksInOrder) {
  const std::string time = Lines("The Time Periods after addition of the First Dredged Fill",
                                 "must be an Integer Greater than Zero.");
  const std::string thickness =
      Lines("The Initial Thickness of the New Dredged Fill", "can't be a Number Lower than Zero.");
  const std::string periods =
      Lines("The Number of Time Periods after addition of First Dredged Fill Layer",
            "at which Dessication Starts in the New Dredged Fill Layer must be",
            "an Integer Greater than Zero.");
  const std::string month = Lines("The Month at which Desication Starts must be an Integer",
                                  "between One (1) and Twelve (12)");
  struct Case {
    std::string t, thick, periods, month, message, next;
  };
  // An empty message means that the input is accepted and next names the screen that follows. In
  // the case with 0, -1, 0 and 0 all four boxes are wrong, and the time's message has to appear.
  // Near 365 neighbouring SINGLE values lie about 0.00003 apart, so 365.00000001 rounds to 365 and
  // counts as whole. A 1 with 39 zeros exceeds the largest SINGLE, about 3.4E38, and gets the
  // range message instead of a check's own.
  const Case cases[] = {
      {"0", "0", "30", "6", time, ""},
      {"10.5", "0", "30", "6", time, ""},
      {"", "0", "30", "6", time, ""},
      {"365", "-1", "30", "6", thickness, ""},
      {"365", "", "30", "6", "", "DredgeFillPT"},  // an empty thickness is 0: no new fill
      {"365", "0.25", "30", "6", "", "Dfptime2"},
      {"365", "0", "0", "6", periods, ""},
      {"365", "0", "2.5", "6", periods, ""},
      {"365", "0", "30", "6.5", month, ""},
      {"365", "0", "30", "13", month, ""},
      {"365", "0", "30", "12", "", "DredgeFillPT"},
      {"365.00000001", "0", "30", "6", "", "DredgeFillPT"},  // 365 as a SINGLE
      {"0", "-1", "0", "0", time, ""},
      {"365", std::string("1") + std::string(39, '0'), "30", "6", std::string(kOutOfRangeMessage),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t + " " + c.thick + " " + c.periods + " " + c.month);
    Fresh();
    DefineMaterials(pd());
    pd().NumScheduleRows = 4;
    pd().CurrentItem = 1;
    const data::ProblemData before = pd();
    PrintTime(c.t, c.thick, c.periods, c.month);
    driver().Press(kKeyEnter);
    Run("DredgeFillPT");
    if (c.message.empty()) {
      EXPECT_EQ(Active(), c.next);
      EXPECT_EQ(pd().FillSchedule[2][1], 365);
      // Going on to the properties page keeps the print time, so CurrentItem rises to 2 only when
      // the next print time is shown.
      EXPECT_EQ(pd().CurrentItem, c.next == "DredgeFillPT" ? 2 : 1);
    } else {
      EXPECT_EQ(Active(), "DredgeFillPT");
      // A refused entry stays in its box as typed for the user to correct, and nothing of it
      // reaches the problem data.
      EXPECT_EQ(Win()("Text1").Text(), c.t);
      ExpectShown(c.message);
      EXPECT_TRUE(Unchanged(before));
    }
  }
}

TEST_F(PrintTimesTest, NewFillChecksInOrder) {
  const std::string number =
      Lines("The Material Identification Number must be an", "Integer Greater than Zero.");
  const std::string sublayers = Lines("The Number of Sub-Layer to Divide the New Dredged",
                                      "Fill must be an Integer Greater than Zero.");
  const std::string undefined =
      Lines("This Material Identification Number is not", "Defined, Please try again.");
  struct Case {
    std::string material, voidRatio, sublayers, message;
  };
  // Materials 2 and 5 are accepted, while 1 and 7 count as undefined. An empty void ratio passes,
  // as no check covers it. The last case has a wrong material and a wrong number of sub-layers,
  // and the material's message is the one expected.
  const Case cases[] = {
      {"2", "6", "4", ""},        {"5", "", "4", ""},         {"0", "6", "4", number},
      {"2.5", "6", "4", number},  {"2", "6", "0", sublayers}, {"2", "6", "4.5", sublayers},
      {"1", "6", "4", undefined}, {"7", "6", "4", undefined}, {"0", "6", "0", number},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material + " " + c.voidRatio + " " + c.sublayers);
    Fresh();
    DefineMaterials(pd());
    pd().NumScheduleRows = 4;
    // Starting at the last print time makes an accepted page end at Desication, and its values go
    // to row 4.
    pd().CurrentItem = 3;  // the last print time
    const data::ProblemData before = pd();
    NewFill(c.material, c.voidRatio, c.sublayers);
    driver().Press(kKeyEnter);
    Run("Dfptime2");
    EXPECT_TRUE(driver().EverShowed("DREDGED FILL PROPERTIES AT PRINT TIME No. 3 OF 3"));
    if (c.message.empty()) {
      EXPECT_EQ(Active(), "Desication");
      // The cast matches the table, which holds SINGLE values; column 7 is the material and column
      // 6 the void ratio.
      EXPECT_EQ(pd().FillSchedule[4][7], static_cast<float>(TextToNumber(c.material)));
      EXPECT_EQ(pd().FillSchedule[4][6], static_cast<float>(TextToNumber(c.voidRatio)));
    } else {
      EXPECT_EQ(Active(), "Dfptime2");
      ExpectShown(c.message);
      EXPECT_TRUE(Unchanged(before));
    }
  }
}

TEST_F(PrintTimesTest, MainMenuStoresWithoutTheNewFillPage) {
  struct Case {
    int16_t restartMode;
    std::string menu;
  };
  for (const Case& c : {Case{0, "Mainmenu"}, Case{1, "Remamenu"}}) {
    SCOPED_TRACE(c.menu);
    Fresh();
    DefineMaterials(pd());
    // Four schedule rows and three new layers both make three print times, so the two modes differ
    // in their menu alone.
    pd().NumScheduleRows = 4;
    pd().NumNewFillLayers = 3;
    pd().RestartMode = c.restartMode;
    pd().CurrentItem = 2;
    PrintTime("365", "2", "30", "6");
    // Esc presses Main Menu, the window's cancel button. The thickness of 2 is stored in row 3,
    // but the way to the menu does not look at it, so the properties page stays closed.
    driver().Press(kKeyEsc);
    Run("DredgeFillPT");
    EXPECT_EQ(Active(), c.menu);
    EXPECT_EQ(pd().FillSchedule[3][2], 2);
    EXPECT_FALSE(driver().EverShowed("DREDGED FILL PROPERTIES"));
  }
}

TEST_F(PrintTimesTest, MainMenuQuestionsAndAnswers) {
  // DredgeFillPT: the first failure asks; No keeps the boxes as typed.
  PrintTime("0", "-1", "30", "6");
  // The first Esc asks for the menu and the second answers No to the question. Time and thickness
  // are both wrong, yet only the time's message may show.
  driver().Press(kKeyEsc).Press(kKeyEsc);
  Run("DredgeFillPT");
  EXPECT_TRUE(driver().EverShowed("The Time Periods after addition of the First Dredged Fill"));
  EXPECT_FALSE(driver().EverShowed("can't be a Number Lower than Zero."));
  EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
  EXPECT_EQ(Active(), "DredgeFillPT");
  EXPECT_EQ(Win()("Text2").Text(), "-1");

  // Dfptime2: the material is tested in every case and its message wins; Yes
  // leaves for the menu and keeps what DredgeFillPT stored.
  for (int16_t restartMode : {0, 1}) {
    SCOPED_TRACE(restartMode);
    Fresh();
    DefineMaterials(pd());
    pd().NumScheduleRows = 4;
    pd().NumNewFillLayers = 3;
    pd().RestartMode = restartMode;
    pd().CurrentItem = 1;
    // The row as DredgeFillPT leaves it for a new fill of thickness 2, with the properties still
    // 0.
    pd().FillSchedule[2] = Row{0, 365, 2, 30, 6, 1, 0, 0, 0};
    const data::ProblemData before = pd();
    // Material 0 is neither a positive number nor a defined material, and the 0 sub-layers are
    // wrong too, so the test can tell which message wins.
    NewFill("0", "6", "0");
    // Esc asks for the menu, and Enter takes the question's default answer, Yes.
    driver().Press(kKeyEsc).Press(kKeyEnter);
    Run("Dfptime2");
    EXPECT_TRUE(driver().EverShowed("Data is incorrect, 'Exit' anyway?."));
    if (restartMode == 0) {
      EXPECT_TRUE(driver().EverShowed("This Material Identification Number is not"));
      EXPECT_FALSE(driver().EverShowed("Integer Greater than Zero."));
      EXPECT_EQ(Active(), "Mainmenu");
    } else {
      // Any material passes in restart mode, so the first failure stands.
      EXPECT_TRUE(driver().EverShowed("The Material Identification Number must be an"));
      EXPECT_EQ(Active(), "Remamenu");
    }
    // Yes leaves without storing the wrong boxes, so the row set up above stays as it was.
    EXPECT_TRUE(Unchanged(before));
  }
}

TEST_F(PrintTimesTest, RevisitedPrintTimesShowTheirValues) {
  pd().FillSchedule[2] = Row{0, 365, 1.5f, 30, 6, 3, 0.9f, 2, 4};
  Run("DredgeFillPT");
  EXPECT_EQ(Win()("Text1").Text(), "365");
  EXPECT_EQ(Win()("Text2").Text(), "1.5");
  EXPECT_EQ(Win()("Text4").Text(), "6");
  // Print option 3 in column 5 selects the button with index 2, as the buttons count from 0.
  EXPECT_TRUE(Win()("Option1", 2).Value());
  Fresh();
  pd().NumScheduleRows = 4;
  pd().CurrentItem = 1;
  pd().FillSchedule[2] = Row{0, 365, 1.5f, 30, 6, 3, 0.9f, 2, 4};
  Run("Dfptime2");
  // Text1 shows the void ratio from column 6 and Text2 the material from column 7.
  EXPECT_EQ(Win()("Text1").Text(), "0.9");
  EXPECT_EQ(Win()("Text2").Text(), "2");
  EXPECT_EQ(Win()("Text3").Text(), "4");

  // A print time whose time is still 0 shows empty boxes; Undo shows every stored value.
  Fresh();
  pd().NumScheduleRows = 4;
  pd().CurrentItem = 1;
  pd().FillSchedule[2] = Row{0, 0, 1.5f, 30, 6, 2, 0, 0, 0};
  Run("DredgeFillPT");
  for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) EXPECT_EQ(Win()(box).Text(), "");
  // The boxes are empty because the time is 0, but the print option comes from the row all the
  // same: 2 selects index 1.
  EXPECT_TRUE(Win()("Option1", 1).Value());
  Win().Click(Win()("Command3"));
  EXPECT_EQ(Win()("Text1").Text(), "0");
  EXPECT_EQ(Win()("Text3").Text(), "30");
  Fresh();
  pd().CurrentItem = 1;
  // Nothing is stored in this row, so the void ratio of 0 leaves the boxes empty until Undo writes
  // the zeros into them.
  Run("Dfptime2");
  Win().Click(Win()("Command3"));
  for (const char* box : {"Text1", "Text2", "Text3"}) EXPECT_EQ(Win()(box).Text(), "0");
}

TEST_F(PrintTimesTest, APrintTimeBeyondTheTableIsRefused) {
  // Restart data with more new layers than the table has rows: the walk stops at its end.
  pd().RestartMode = 1;
  pd().NumNewFillLayers = 150;
  // Print time 99 belongs to row 100, the last of the table, and is still stored. Continue then
  // raises CurrentItem to 100, whose row 101 is refused when the window loads.
  pd().CurrentItem = 99;
  PrintTime("365", "0", "30", "6");
  driver().Press(kKeyEnter);
  Run("DredgeFillPT");
  EXPECT_EQ(pd().FillSchedule[100][1], 365);
  EXPECT_TRUE(driver().EverShowed("There is no Room for Print Time No. 100,"));
  EXPECT_TRUE(driver().EverShowed("the Dredged Fill Table holds 99 Print Times at most."));
  EXPECT_EQ(Active(), "Remamenu");

  for (const char* screen : {"DredgeFillPT", "Dfptime2"}) {
    SCOPED_TRACE(screen);
    Fresh();
    // Print time 0 would be row 1, before the first print time, so both screens refuse it at the
    // lower end and return to the menu.
    pd().CurrentItem = 0;
    const data::ProblemData before = pd();
    Run(screen);
    EXPECT_EQ(Active(), "Mainmenu");
    EXPECT_TRUE(driver().EverShowed("There is no Room for Print Time No. 0,"));
    EXPECT_TRUE(Unchanged(before));
  }
}

TEST_F(PrintTimesTest, EveryBoxOfTheFillScreensTakesOnlyNumericKeys) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> screens = {
      {"Fdrefill", {"Text1", "Text2", "Text3"}},
      {"Fdrfill2", {"Text1", "Text2", "Text3"}},
      {"Numbpt", {"Text1"}},
      {"DredgeFillPT", {"Text1", "Text2", "Text3", "Text4"}},
      {"Dfptime2", {"Text1", "Text2", "Text3"}},
  };
  for (const auto& [screen, boxes] : screens) {
    Fresh();
    // CurrentItem must also name a row of the table, or the last two screens would refuse to load
    // and show the menu instead.
    pd().CurrentItem = 1;  // boxes that start empty
    Run(screen);
    for (const std::string& box : boxes) {
      SCOPED_TRACE(screen + " " + box);
      Win()(box).SetFocus();
      // The box drops the "e", the blank, the "x" and the comma and keeps the sign, the digits and
      // the point, which leaves -1.52.
      Keys("-1.5e x,2");
      EXPECT_EQ(Win()(box).Text(), "-1.52");
    }
  }
}

}  // namespace
}  // namespace screens
