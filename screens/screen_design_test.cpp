/*
 * Checks how one design yields both a window and a box table, and how the table moves values
 * between the boxes and a Stored struct. The tests take the design from Design(), make a window
 * from it and then a table on that window. Show and Undo fill boxes from the fields. Store writes
 * all the boxes or none, with optional steps around the writes, while StoreWhatFits skips a
 * refused box and keeps the rest.
 */
#include "screens/screen_design.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "forms/window.h"
#include "screens/standard_controls.h"

namespace screens {
namespace {

// A table therefore has to be built in place and shared by pointer, as TableOf does with
// make_shared.
static_assert(!std::is_copy_constructible_v<BoxTable> && !std::is_move_constructible_v<BoxTable>,
              "its checks hold the table's address");

// A screen of every kind of box: a number, a count, an option group, a text
// and an array of three cells.
struct Stored {
  float ratio = 0;
  int16_t count = 0;
  int16_t option = 0;
  std::string title;
  float cells[3] = {};
};

// The boxes keep pointers into s, so s must outlive the design and any table made from it. The
// label makes no box, which puts Text1, Text2 and Option1 at design.boxes[0], [1] and [2]; a test
// below relies on that position.
ScreenDesign Design(Stored& s) {
  return {"Test",
          "TEST",
          0,
          0,
          20,
          70,
          {
              forms::Label("Label1", 0, 0, 1, 10, "Ratio:"),
              Stores(ValueBox("Text1", 0, 20, 12), &s.ratio).Form(DisplayForm::kFixed2),
              Stores(ValueBox("Text2", 3, 20, 12), Count{&s.count}).UndoKeepsIfZero(),
              Stores(forms::Option("Option1", 0, 6, 1, 1, 20, "one").Selected(),
                     Choice{.target = &s.option, .codes = {5, 7}, .undoUnknown = 1}),
              forms::Option("Option1", 1, 7, 1, 1, 20, "two"),
              Stores(forms::TextBox("Text3", 9, 20, 3, 30),
                     Text{&s.title, [](std::string_view v) { return "<" + std::string(v) + ">"; },
                          [](std::string_view typed, std::string& stored) {
                            // A non-empty result is the refusal message, and it is returned before
                            // stored is touched, so a refused text leaves the old title in place.
                            if (typed.find('!') != std::string_view::npos) return "no !";
                            stored = std::string(typed);
                            return "";
                          }}),
              StoresEach(TableCell("Text4", 0, 13, 1), {&s.cells[0], &s.cells[1], &s.cells[2]}),
              ContinueButton(16, 4),
          }};
}

TEST(ScreenDesignTest, TheTableComesFromTheDesign) {
  Stored s{1.234f, 4, 7, "abc", {1, 2, 3}};
  const ScreenDesign design = Design(s);
  const forms::WindowDesign& window = design;
  std::vector<std::string> controls;
  // Option1 appears twice because its second element is a plain control of its own, while Text4
  // appears once because its further cells are added at run time.
  for (const forms::ControlDesign& c : window.controls) controls.push_back(c.name);
  EXPECT_EQ(controls, (std::vector<std::string>{"Label1", "Text1", "Text2", "Option1", "Option1",
                                                "Text3", "Text4", "Command1"}))
      << "every control once, in the order given";
  // Here the counts turn round: the option group makes one box and the cell array three. Index -1
  // belongs to a control outside an array.
  std::vector<std::pair<std::string, int>> boxes;
  for (const Box& b : design.boxes) boxes.emplace_back(b.name, b.index);
  EXPECT_EQ(boxes, (std::vector<std::pair<std::string, int>>{{"Text1", -1},
                                                             {"Text2", -1},
                                                             {"Option1", 0},
                                                             {"Text3", -1},
                                                             {"Text4", 0},
                                                             {"Text4", 1},
                                                             {"Text4", 2}}));

  forms::Window w(design);
  // The design holds just element 0 of Text4, so cells 1 and 2 must be added before the table
  // fills them.
  for (int i = 1; i < 3; ++i) w.AddElement("Text4", i);
  auto table = TableOf(w, design);
  table->Show(Fill::kAlways);
  EXPECT_EQ(w("Text1").Text(), "1.23") << "the box's own form";
  EXPECT_EQ(w("Text2").Text(), "4");
  EXPECT_TRUE(w("Option1", 1).Value()) << "code 7 is element 1";
  EXPECT_EQ(w("Text3").Text(), "<abc>");
  EXPECT_EQ(w("Text4", 2).Text(), "3");
  EXPECT_EQ(table->Filters(),
            (std::vector<std::pair<std::string, KeyFilter>>{{"Text1", KeyFilter::kNumeric},
                                                            {"Text2", KeyFilter::kNumeric},
                                                            {"Text3", KeyFilter::kTitle},
                                                            {"Text4", KeyFilter::kNumeric}}))
      << "option groups take no keys; an array once";

  w("Text1").SetText("2.5");
  w("Option1", 0).SetValue(true);
  w("Text3").SetText("new");
  w("Text4", 1).SetText("9");
  // s.option still holds 7 at this point; element 0 was just selected and its code in {5, 7} is 5.
  EXPECT_EQ(table->Value(&s.option), 5) << "the selected code, before it is stored";
  ASSERT_TRUE(table->Store());
  EXPECT_EQ(s.ratio, 2.5f);
  EXPECT_EQ(s.option, 5);
  EXPECT_EQ(s.title, "new");
  EXPECT_EQ(s.cells[1], 9);
  EXPECT_TRUE(w.Missing().empty());
}

TEST(ScreenDesignTest, ChecksNameTheirBoxByTheFieldItStores) {
  Stored s;
  const ScreenDesign design = Design(s);
  forms::Window w(design);
  for (int i = 1; i < 3; ++i) w.AddElement("Text4", i);
  auto table = TableOf(w, design);
  table->Require(
      &s.cells[2], [](double v) { return v > 0; }, "cell above zero");
  table->Require(
      &s.ratio, [](double v) { return v > 0; }, "ratio above zero");
  // The ratio now passes its check. The table was never shown, so cell 2 has no value above zero
  // and is the failure expected, with index 2 found from the field's address alone.
  w("Text1").SetText("1");
  Failure failure = FirstFailure(table->Checks());
  EXPECT_EQ(failure.message, "cell above zero");
  EXPECT_EQ(failure.box, "Text4");
  EXPECT_EQ(failure.index, 2);
  EXPECT_TRUE(w.Missing().empty());

  float elsewhere = 0;
  // The condition is true for any value, so the entries counted below come from the unknown field
  // and not from a failed check: one from Require, one from Fits.
  table->Require(
      &elsewhere, [](double) { return true; }, "never");
  table->Fits(&elsewhere);
  EXPECT_EQ(w.Missing().size(), 2u) << "a field the table does not show is a slip, shown at once";
}

TEST(ScreenDesignTest, AnOptionGroupStoresItsCodeAndFillsByItsRules) {
  struct Case {
    const char* name;
    int16_t stored;
    int selectBefore;  // element selected before Load / Undo, -1 none
    bool loads;        // loadWhen
    int afterLoad;     // element selected after Load
    int afterUndo;     // after Undo, from the same start
  };
  // Code 7 is the second of {5, 7}, hence element 1. Code 3 is neither, so Load keeps element 0
  // while undoUnknown sends Undo to element 1. In the last case loadWhen holds back Load but not
  // Undo.
  const Case cases[] = {
      {"a known code", 7, 0, true, 1, 1},
      {"an unknown code: Load leaves, Undo takes element 1", 3, 0, true, 0, 1},
      {"Load not wanted", 7, 0, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stored s;
    s.option = c.stored;
    ScreenDesign design = Design(s);
    // Changed in the design before TableOf reads its boxes; box 2 is the option group.
    std::get<Choice>(design.boxes[2].field).loadWhen = [&c] { return c.loads; };
    forms::Window w(design);
    auto table = TableOf(w, design);
    table->Show(Fill::kAlways);
    EXPECT_TRUE(w("Option1", c.afterLoad).Value());
    // Puts the starting selection back. In the first case Show has already selected element 1, so
    // without this an Undo that did nothing would pass.
    w("Option1", c.selectBefore).SetValue(true);
    table->Undo();
    EXPECT_TRUE(w("Option1", c.afterUndo).Value());
  }

  Stored s;
  const ScreenDesign design = Design(s);
  forms::Window w(design);
  auto table = TableOf(w, design);
  w("Option1", 0).SetValue(false);  // against the design: none selected
  ASSERT_TRUE(table->Store());
  // Design() gives no whenNone, so this is the default rule: element 0 stands in and its code 5 is
  // stored.
  EXPECT_EQ(s.option, 5) << "whenNone: element 0";
  // Cleared so that a write would show: element 1, selected next, would store 7.
  s.option = 0;
  w("Option1", 1).SetValue(true);
  table->StoreWhatFits();
  EXPECT_EQ(s.option, 0) << "a program that must end now keeps no option";
}

TEST(ScreenDesignTest, ARefusedTextIsItsFitsCheckAndStoresNothing) {
  Stored s;
  s.title = "old";
  s.ratio = 1;
  const ScreenDesign design = Design(s);
  forms::Window w(design);
  auto table = TableOf(w, design);
  // One box that fits and one that is refused, so that Store and StoreWhatFits must give different
  // results from the same window.
  w("Text1").SetText("2");
  w("Text3").SetText("hey!");
  Failure failure = FirstFailure(table->Checks());
  EXPECT_EQ(failure.message, "no !");
  EXPECT_EQ(failure.box, "Text3");
  EXPECT_FALSE(table->Store());
  EXPECT_EQ(s.ratio, 1) << "all or nothing";
  EXPECT_EQ(s.title, "old");
  table->StoreWhatFits();
  EXPECT_EQ(s.ratio, 2) << "what fits is kept";
  EXPECT_EQ(s.title, "old");
  w("Text3").SetText("fine");
  table->StoreWhatFits();
  EXPECT_EQ(s.title, "fine");
}

TEST(ScreenDesignTest, TheStepsOfTheStoreRunAroundTheWrites) {
  struct Case {
    bool beforeAgrees;
    float stored;   // ratio afterwards
    int afterRuns;  // times the after step ran
  };
  // The ratio starts at 1 and 3 is typed. An agreeing step lets the 3 through and the after step
  // runs once; a refusing one makes Store fail, leaves 1 and skips the after step.
  for (const Case& c : {Case{true, 3, 1}, Case{false, 1, 0}}) {
    SCOPED_TRACE(c.beforeAgrees);
    Stored s;
    s.ratio = 1;
    const ScreenDesign design = Design(s);
    forms::Window w(design);
    auto table = TableOf(w, design);
    float seenBefore = -1, seenAfter = -1;
    int afterRuns = 0;
    table->BeforeStore([&] {
      seenBefore = s.ratio;
      return c.beforeAgrees;
    });
    table->AfterStore([&] {
      seenAfter = s.ratio;
      ++afterRuns;
    });
    w("Text1").SetText("3");
    EXPECT_EQ(table->Store(), c.beforeAgrees);
    EXPECT_EQ(seenBefore, 1) << "before the writes";
    EXPECT_EQ(s.ratio, c.stored);
    EXPECT_EQ(afterRuns, c.afterRuns);
    // seenAfter is assigned in the after step alone and stays -1 when that step did not run.
    if (c.afterRuns) {
      EXPECT_EQ(seenAfter, 3) << "after the writes";
    }
    table->StoreWhatFits();
    EXPECT_EQ(afterRuns, c.afterRuns) << "no steps when the program must end now";
  }

  Stored s;
  const ScreenDesign design = Design(s);
  forms::Window w(design);
  auto table = TableOf(w, design);
  bool asked = false;
  // The step agrees if it runs, so a failed Store can come only from a box.
  table->BeforeStore([&] { return asked = true; });
  // 40000 is above 32767, the largest value the int16_t count can hold, so this box does not fit.
  w("Text2").SetText("40000");
  EXPECT_FALSE(table->Store());
  EXPECT_FALSE(asked) << "the step runs only once every box fits";
}

}  // namespace
}  // namespace screens
