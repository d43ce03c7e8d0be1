// The start screen, the two menus and ShellOrQuit on the virtual driver().

#include <gtest/gtest.h>

#include "screens/mainmenu.h"
#include "screens/remamenu.h"
#include "screens/screen_test_support.h"
#include "screens/shell_or_quit.h"
#include "screens/vardelo.h"

namespace screens {
namespace {

using forms::kKeyEnter;
using forms::kKeyEsc;

// The focusable controls of a design in tab order, as "Name(i)".
std::vector<std::string> TabOrder(const forms::WindowDesign& design) {
  // The window exists only to be read. It must outlive the pointers collected from it, so the
  // names are copied into strings before it goes.
  forms::Window w(design);
  std::vector<const forms::Control*> all;
  for (const auto& c : w.Controls())
    if (c->Kind() != forms::ControlKind::kLabel) all.push_back(c.get());
  // The stable sort leaves controls that share a tab index in the order the window lists them,
  // which keeps the result repeatable.
  std::stable_sort(all.begin(), all.end(),
                   [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
  std::vector<std::string> names;
  // A negative index gets no suffix: a button stays "Command1", while an Option1 control with
  // index 3 becomes "Option1(3)".
  for (auto* c : all)
    names.push_back(c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : ""));
  return names;
}

TEST(ScreenDesignTest, PlacesCaptionsAndTabOrder) {
  struct Case {
    forms::WindowDesign design;
    int row, col, height, width;
    std::vector<std::string> tabOrder;
  };
  std::vector<std::string> mainOrder;
  // Items 0 to 10 come before the two buttons and items 11 to 13 after them, so the tab order does
  // not simply follow the option index.
  for (int i = 0; i <= 10; ++i) mainOrder.push_back("Option1(" + std::to_string(i) + ")");
  mainOrder.insert(mainOrder.end(),
                   {"Command1", "CmdExit", "Option1(11)", "Option1(12)", "Option1(13)"});
  const Case cases[] = {
      {VardeloDesign(),
       1,
       7,
       22,
       66,
       {"Option1(0)", "Command1", "Command2", "Option1(1)", "Option1(2)", "Option1(3)",
        "Option1(4)"}},
      {MainmenuDesign(), 1, 5, 23, 70, mainOrder},
      {RemamenuDesign(),
       3,
       13,
       14,
       53,
       {"Option1(0)", "Option1(1)", "Option1(2)", "Option1(3)", "Option1(4)", "Option1(5)",
        "Command1", "Command2", "Option1(6)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design.name);
    EXPECT_EQ(c.design.row, c.row);
    EXPECT_EQ(c.design.col, c.col);
    EXPECT_EQ(c.design.height, c.height);
    EXPECT_EQ(c.design.width, c.width);
    EXPECT_EQ(TabOrder(c.design), c.tabOrder);
    // This window is built from the design alone, without an AppContext or the wiring of a screen.
    // The selected first item and the default and cancel buttons must therefore come from the
    // design itself.
    forms::Window w(c.design);
    EXPECT_TRUE(w("Option1", 0).Value()) << "the first item is selected when the screen loads";
    EXPECT_EQ(w.DefaultButton()->Caption(), "&Continue");
    EXPECT_EQ(w.CancelButton()->Caption(), "&Exit");
    EXPECT_TRUE(w.Missing().empty());
  }
}

class StartScreenTest : public VardeloFixture {};

TEST_F(StartScreenTest, ShowsTheCreditsAndOptions) {
  Run("Vardelo");
  EXPECT_EQ(Win().Caption(), "VARDELO");
  // The search runs on the drawn text, so the filled mark of option 0 and the frame's corners are
  // checked along with the words.
  for (const char* text :
       {"INTERACTIVE DATA PROGRAM", "By: the VARDELO developers", "Version 1.0",
        "(•) Create New Data File", "Convert an Existing MERVALO", "to KAVRO Format", "┌──", "──┘"})
    EXPECT_TRUE(driver().Shows(text)) << text << "\n" << driver().Text();
}

TEST_F(StartScreenTest, LoadDiscardsTheProblem) {
  // A count, a table cell, a text and a mode are set away from their fresh values. The comparison
  // below is with a whole new ProblemData, so a field forgotten by the reset shows up even if it
  // is none of these four, provided something changed it.
  pd().NumFoundationMaterials = 3;
  pd().Material[2][1] = 7;
  pd().DataFileName = "OLD.KVI";
  pd().RestartMode = 1;
  Run("Vardelo");
  EXPECT_EQ(pd(), data::ProblemData());
}

TEST_F(StartScreenTest, ContinueByOption) {
  struct Case {
    int option;
    std::string screen, caption;
    int restartMode, dialogMode;
  };
  // Options 1, 3 and 4 all open Openfile, so only the caption and the dialog mode tell them apart.
  // Option 3 also sets the restart mode, as option 2 does.
  const Case cases[] = {
      {0, "Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI", 0, 0},
      {1, "Openfile", "OPEN", 0, 1},
      {2, "Remamenu", "MAIN VARDELO RESTART MENU: UNTITLED.KVI", 1, 0},
      {3, "Openfile", "OPEN RESTART DATA", 1, 3},
      {4, "Openfile", "CONVERT EXISTING MERVALO FILE", 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Fresh();
    Down(c.option);
    Enter();
    Run("Vardelo");
    EXPECT_EQ(Active(), c.screen);
    EXPECT_EQ(Win().Caption(), c.caption);
    EXPECT_EQ(pd().RestartMode, c.restartMode);
    EXPECT_EQ(pd().DialogMode, c.dialogMode);
    EXPECT_EQ(app().Find("Vardelo"), nullptr) << "the start screen is unloaded";
  }
}

TEST_F(StartScreenTest, ExitEndsWithTheCreditsAndNoQuestion) {
  // Esc reaches the cancel button, which is Exit. No second key is queued, because no question is
  // expected here.
  driver().Press(kKeyEsc);
  Run("Vardelo");
  EXPECT_EQ(app().Active(), nullptr);
  EXPECT_FALSE(driver().EverShowed("Are you sure"));
  std::string out = Output();
  EXPECT_NE(out.find("VARDELO Iteractive Data Program"), std::string::npos) << out;
  EXPECT_NE(out.find("By: the VARDELO developers"), std::string::npos) << out;
  EXPECT_EQ(out.find("Type 'Exit'"), std::string::npos) << "no shell banner at quit";
  EXPECT_EQ(driver().Suspensions(), 1);
}

class MainmenuTest : public VardeloFixture {
 protected:
  // Chooses `item` of the main menu, starting from the menu with the problem as it is.
  void Choose(int item) {
    // The item number can serve as the count of Down presses because item 0 is selected when the
    // menu loads. Run comes last and plays the queued keys, so a test must fill in the problem
    // before it calls this.
    Down(item);
    Enter();
    Run("Mainmenu");
  }
};

TEST_F(MainmenuTest, CaptionIsTheFileNameAsTyped) {
  pd().DataFileName = "MyCell.kvi";
  Run("Mainmenu");
  EXPECT_EQ(Win().Caption(), "MAIN VARDELO MENU: MyCell.kvi");
  // The restart menu's caption is computed directly from the same problem, without opening that
  // menu.
  EXPECT_EQ(RemamenuCaption(pd()), "MAIN VARDELO RESTART MENU: MyCell.kvi");
}

TEST_F(MainmenuTest, GuardMessagesKeepTheMenuAndItsSelection) {
  struct Case {
    const char* what;
    int item;
    // These are the two material counts. Each row in definedRows gets its own row number in column
    // 1 of Material, which marks it as defined; a counted row left out of the list is the error
    // the case provokes.
    int16_t foundation, fill;
    std::vector<int> definedRows;
    std::string title, first, second;
  };
  // Fill rows follow the foundation rows. In the last case one foundation and two fill materials
  // reach up to row 3, and only rows 1 and 2 are defined, so row 3 triggers the message. In the
  // second case foundation row 2 is the one left undefined. The spaces around the titles belong to
  // the drawn box, and the first title differs from the rest in letter case.
  const Case cases[] = {
      {"no foundation materials",
       3,
       0,
       2,
       {1, 2},
       " Error!! ",
       "The Different Types of Compressible Foundation",
       "has not been Defined."},
      {"a foundation material without number",
       3,
       2,
       0,
       {1},
       " ERROR!! ",
       "The Different Types of Materials for then Compressible",
       "Foundation Layers have not been Properly Defined."},
      {"no fill materials (item 5)",
       5,
       1,
       0,
       {1},
       " ERROR!! ",
       "The Different Types of Dredged Fill Layers",
       "has not been Defined."},
      {"no fill materials (item 6)",
       6,
       0,
       0,
       {},
       " ERROR!! ",
       "The Different Types of Dredged Fill Layers",
       "has not been Defined."},
      {"a fill material without number",
       6,
       1,
       2,
       {1, 2},
       " ERROR!! ",
       "The Different Types of Materials for the Dredged Fill",
       "Layers have not been Properly Defined."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    pd().NumFoundationMaterials = c.foundation;
    pd().NumFillMaterials = c.fill;
    for (int row : c.definedRows) pd().Material[row][1] = static_cast<float>(row);
    Choose(c.item);
    EXPECT_TRUE(driver().Shows(c.title)) << driver().Text();
    EXPECT_TRUE(driver().Shows(c.first)) << driver().Text();
    EXPECT_TRUE(driver().Shows(c.second)) << driver().Text();
    EXPECT_EQ(Active(), "Mainmenu");
    // Selection and focus are separate: the menu could keep its item selected and still leave the
    // focus on a button, where the arrows would not move through the items. Both are checked for
    // that reason.
    EXPECT_TRUE(Win()("Option1", c.item).Value());
    EXPECT_EQ(Win().Focused(), &Win()("Option1", c.item)) << "the arrows move the items again";
  }
}

TEST_F(MainmenuTest, OnlyTheFirstUndefinedFoundationRowIsReported) {
  // Three materials are counted but only row 1 is numbered, so rows 2 and 3 are both undefined,
  // and still a single message comes back.
  pd().NumFoundationMaterials = 3;
  pd().Material[1][1] = 1;
  std::string title;
  EXPECT_NE(FoundationMaterialTest(pd(), &title), "");
  EXPECT_EQ(title, "ERROR!!");
  // Once rows 2 and 3 have numbers, the check returns an empty string, which is its sign for no
  // error.
  pd().Material[2][1] = 2;
  pd().Material[3][1] = 3;
  EXPECT_EQ(FoundationMaterialTest(pd(), &title), "");
  // A count beyond the table is not followed outside it.
  pd().NumFoundationMaterials = 20;
  pd().NumFillMaterials = 20;
  // Every row up to kMaxMaterials is numbered, so a row reported as undefined could only lie past
  // the end of the table.
  for (int c = 1; c <= data::kMaxMaterials; ++c) pd().Material[c][1] = static_cast<float>(c);
  EXPECT_EQ(FillMaterialTest(pd()), "");
}

TEST_F(MainmenuTest, ItemsLeadToTheirScreensAfterTheSecondaryCompressionUpdate) {
  pd().NumFoundationMaterials = 1;
  pd().Material[1][1] = 1;
  // This is set before the menu is left, because the update of SecondaryCompression is expected on
  // the way to the next screen.
  pd().IncompFoundation[7] = 0.5f;
  Choose(3);
  EXPECT_EQ(Active(), "Ncfounda");
  EXPECT_EQ(pd().SecondaryCompression, 1) << "secondary-compression update";
  EXPECT_EQ(app().Find("Mainmenu"), nullptr);

  // Item 7 opens whatever the counts are.
  Fresh();
  // No materials are set after Fresh(), so this also shows that item 7 does not go through the
  // checks that hold back items 3, 5 and 6.
  Choose(7);
  EXPECT_EQ(Active(), "Desication");
}

TEST_F(MainmenuTest, EveryItemOpensItsScreen) {
  struct Case {
    std::string menu;
    int item;
    std::string screen;
  };
  // The items that save, restart or open a shell are not listed, since they need other
  // expectations and have tests of their own below.
  const Case cases[] = {
      {"Mainmenu", 0, "Probinfo"},    {"Mainmenu", 1, "Execdata"},   {"Mainmenu", 2, "NTMaterial"},
      {"Mainmenu", 3, "Ncfounda"},    {"Mainmenu", 4, "Mapricom"},   {"Mainmenu", 5, "Fdrefill"},
      {"Mainmenu", 6, "Numbpt"},      {"Mainmenu", 7, "Desication"}, {"Mainmenu", 8, "Anpreeva"},
      {"Mainmenu", 9, "FDesication"}, {"Remamenu", 0, "Probinfo"},   {"Remamenu", 1, "Nndmtype"},
      {"Remamenu", 2, "Nndflaye"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu + " item " + std::to_string(c.item));
    Fresh();
    // One foundation and one fill material, with rows 1 and 2 numbered, satisfy the material
    // checks. Without them items 3, 5 and 6 would show an error and stay on the menu.
    pd().NumFoundationMaterials = 1;
    pd().NumFillMaterials = 1;
    pd().Material[1][1] = 1;
    pd().Material[2][1] = 2;
    Down(c.item);
    Enter();
    Run(c.menu);
    EXPECT_EQ(Active(), c.screen);
  }
}

TEST_F(MainmenuTest, SaveItemsHideTheMenuUnderTheDialog) {
  struct Case {
    std::string menu;
    int item, dialogMode;
    std::string caption;
  };
  // All four items open the same dialog, so the mode is what separates saving from saving and
  // exiting, and normal from restart data. The captions are compared exactly, including the space
  // at the end of the last one.
  const Case cases[] = {{"Mainmenu", 10, 2, "SAVE"},
                        {"Mainmenu", 11, 5, "SAVE AND EXIT"},
                        {"Remamenu", 3, 4, "SAVE RESTART DATA"},
                        {"Remamenu", 4, 6, "SAVE RESTART DATA AND EXIT "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Fresh();
    Down(c.item);
    Enter();
    Run(c.menu);
    EXPECT_EQ(Active(), "Openfile");
    EXPECT_EQ(Win().Caption(), c.caption);
    EXPECT_EQ(pd().DialogMode, c.dialogMode);
    // The menu stays loaded but hidden, unlike with the items that unload it. ASSERT stops the
    // test on a null pointer, which the next line would dereference.
    ASSERT_NE(app().Find(c.menu), nullptr);
    EXPECT_FALSE(app().Find(c.menu)->Visible());
  }
}

TEST_F(MainmenuTest, RestartItemGivesAnEmptyProblem) {
  Copy("TESTCELA.KVI", "TESTCELA.KVI");
  // Edit the example, then Restart Interactive Data Program, then Create New Data File.
  Down(1);
  Enter();
  ClearNameBox();
  driver().Type("TESTCELA.KVI");
  Enter();
  // Twelve steps down from item 0 reach the restart item. The first Enter confirms it and the
  // second takes option 0 of the start screen. If the restart asked its question here, the second
  // Enter would answer Yes and the run would end on the start screen instead of the menu.
  Down(12);
  Enter();
  Enter();
  Run("Vardelo");
  EXPECT_EQ(Active(), "Mainmenu");
  EXPECT_EQ(Win().Caption(), "MAIN VARDELO MENU: UNTITLED.KVI");
  // This proves that the file was really opened, so the empty problem below is the result of the
  // restart and not of a failed load.
  EXPECT_TRUE(driver().EverShowed("MAIN VARDELO MENU: TESTCELA.KVI"));
  EXPECT_EQ(pd(), data::ProblemData());
}

// Restart discards the problem: with changes not yet saved it asks first, and No keeps the
// menu, its selection and the problem; unchanged (a fresh problem, or one just opened or saved)
// it goes straight to the start screen.
TEST_F(MainmenuTest, RestartAsksFirstOnlyWhenChangesAreUnsaved) {
  enum class State { kFresh, kChanged, kChangedThenSaved };
  struct Case {
    std::string menu;
    int item;
    State state;
    int answer;  // the key that answers the question, when one comes
    std::string screen;
  };
  const Case cases[] = {
      {"Mainmenu", 12, State::kFresh, 0, "Vardelo"},
      {"Mainmenu", 12, State::kChangedThenSaved, 0, "Vardelo"},
      {"Mainmenu", 12, State::kChanged, kKeyEsc, "Mainmenu"},
      {"Mainmenu", 12, State::kChanged, kKeyEnter, "Vardelo"},
      {"Remamenu", 5, State::kFresh, 0, "Vardelo"},
      {"Remamenu", 5, State::kChanged, kKeyEsc, "Remamenu"},
      {"Remamenu", 5, State::kChanged, kKeyEnter, "Vardelo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu + " state " + std::to_string(static_cast<int>(c.state)) + " answer " +
                 std::to_string(c.answer));
    Fresh();
    if (c.state != State::kFresh) pd().ProblemTitle = "TEST CELL B";
    // The edited title becomes the saved state, so the order matters: marking the problem before
    // the edit would leave it changed.
    if (c.state == State::kChangedThenSaved) MarkProblemKept(ctx());
    // The name is set after the marking and in the fresh case too, where no question may come. A
    // different file name alone must therefore not count as an unsaved change.
    pd().DataFileName = "B.KVI";
    Down(c.item);
    Enter();
    // Esc answers No and Enter answers Yes. Zero means that no question is expected, so no key is
    // queued, and the checks below use the same value to decide whether the question must have
    // appeared.
    if (c.answer) driver().Press(c.answer);
    Run(c.menu);
    EXPECT_EQ(driver().EverShowed("Are you sure you want to restart?."), c.answer != 0);
    EXPECT_EQ(driver().EverShowed("(Your changes have not been saved)"), c.answer != 0);
    EXPECT_EQ(Active(), c.screen);
    if (c.screen == c.menu) {
      EXPECT_EQ(pd().ProblemTitle, "TEST CELL B") << "No keeps the problem";
      EXPECT_NE(Win().Caption().find(": B.KVI"), std::string::npos) << Win().Caption();
      EXPECT_EQ(Win().Focused(), &Win()("Option1", c.item)) << "the keys move the items again";
    } else {
      EXPECT_EQ(pd(), data::ProblemData()) << "the start screen discards the problem";
    }
  }
}

TEST_F(MainmenuTest, ExitAsksAndNoChangesNothing) {
  driver().Press(kKeyEsc).Press(kKeyEsc);  // Exit, then No
  Run("Mainmenu");
  EXPECT_TRUE(driver().EverShowed("Are you sure you want to quit?."));
  EXPECT_TRUE(driver().EverShowed("(Did you save your data?)"));
  EXPECT_EQ(Active(), "Mainmenu");
  // The credits are printed only on a real quit, so after No the output must still be empty.
  EXPECT_EQ(Output(), "");

  Fresh();
  driver().Press(kKeyEsc).Press(kKeyEnter);  // Exit, then Yes
  Run("Remamenu");
  EXPECT_TRUE(driver().EverShowed("Are you sure you want to quit?."));
  EXPECT_EQ(app().Active(), nullptr);
  EXPECT_NE(Output().find("Version 1.0"), std::string::npos);
}

TEST_F(MainmenuTest, ShellComesBackToTheSameMenuAndSelection) {
  struct Case {
    std::string menu;
    int item;
  };
  for (const Case& c : {Case{"Mainmenu", 13}, Case{"Remamenu", 6}}) {
    SCOPED_TRACE(c.menu);
    Fresh();
    Down(c.item);
    Enter();
    Run(c.menu);
    EXPECT_EQ(Active(), c.menu);
    EXPECT_TRUE(Win()("Option1", c.item).Value());
    EXPECT_EQ(driver().Suspensions(), 1) << "one hand-over for the banner and the shell";
    std::string out = Output();
    // The banner is expected here in Unicode line characters, while ShellOrQuitLines gives them as
    // single bytes such as 0xBA, so the text has to be converted before it reaches the output.
    EXPECT_NE(out.find("║     Type 'Exit' to Return to VARDELO     ║"), std::string::npos) << out;
    EXPECT_NE(out.find("By: the VARDELO developers"), std::string::npos) << out;
  }
}

// No interpreter at all: the menu comes back and says why.
TEST_F(MainmenuTest, ShellThatCannotStartSaysWhy) {
  sys::InterpreterOptions options;
  // One descriptor serves as input, output and error, which is why it is opened for both reading
  // and writing and closed only once.
  options.inputFd = options.outputFd = options.errorFd = open("/dev/null", O_RDWR);
  options.fallbackShell = "/nonexistent/kv-sh";
  sys::CommandInterpreter interpreter(nullptr, options);
  AppContext noShell(app(), pd(), interpreter);
  // SHELL and the fallback must both be missing for the start to fail. The message expected below
  // names the fallback.
  setenv("SHELL", "/nonexistent/kv-shell", 1);
  app().Start("Mainmenu");
  // The key is queued before the call because the message box needs it to close.
  driver().Press(kKeyEnter);  // the message
  ShellOrQuit(noShell, ShellMode::kShell);
  // The environment is shared by the whole test process, so SHELL gets a program that exits at
  // once for the tests that follow.
  setenv("SHELL", "/bin/true", 1);
  close(options.inputFd);
  EXPECT_TRUE(driver().EverShowed("The Command Interpreter could not be Started:"));
  EXPECT_TRUE(driver().EverShowed("cannot start /nonexistent/kv-sh: No such file or directory"))
      << driver().Text();
  EXPECT_EQ(Active(), "Mainmenu");
}

TEST_F(MainmenuTest, RemamenuItems) {
  struct Case {
    int item;
    std::string screen;
  };
  // The factory returns a simple StandIn window under this name, so the case depends only on where
  // the menu leads.
  RegisterScreen(ctx(), "Nndmtype", [](AppContext&) { return StandIn("Nndmtype"); });
  for (const Case& c : {Case{1, "Nndmtype"}, Case{5, "Vardelo"}}) {
    SCOPED_TRACE(c.item);
    // There is no Fresh() in this loop, so the second case starts in the application that the
    // first one left.
    Down(c.item);
    Enter();
    Run("Remamenu");
    EXPECT_EQ(Active(), c.screen);
    EXPECT_EQ(app().Find("Remamenu"), nullptr);
  }
}

TEST(ShellOrQuitTest, CommandLinesAreExact) {
  // The box is 42 characters wide inside: the text line has 5 spaces, 32 characters of text and 5
  // spaces. The pad also supplies the space that separates Echo from its argument.
  const std::string rule(42, '\xCD'), pad(15, ' ');
  const std::vector<std::string> credits = {
      "echo                     VARDELO Iteractive Data Program",
      "echo.",
      "Echo.",
      "Echo                By: the VARDELO developers",
      "Echo                    Data preparation for KAVRO",
      "Echo                    KAVRO tools project",
      "Echo                    Version 1.0",
  };
  std::vector<std::string> quit = {"CLS"};
  // Quitting clears the screen and prints the credits only. The shell list further down ends with
  // the same credits after its banner.
  quit.insert(quit.end(), credits.begin(), credits.end());
  EXPECT_EQ(ShellOrQuitLines(ShellMode::kQuit), quit);

  std::vector<std::string> shell = {
      "CLS",
      "Echo.",
      "Echo.",
      "Echo" + pad + "\xC9" + rule + "\xBB",
      "Echo" + pad + "\xBA" + std::string(42, ' ') + "\xBA",
      "Echo" + pad + "\xBA" + "     Type 'Exit' to Return to VARDELO     " + "\xBA",
      "Echo" + pad + "\xBA" + std::string(42, ' ') + "\xBA",
      "Echo" + pad + "\xC8" + rule + "\xBC",
      "Echo.",
      "Echo.",
  };
  shell.insert(shell.end(), credits.begin(), credits.end());
  EXPECT_EQ(ShellOrQuitLines(ShellMode::kShell), shell);
}

}  // namespace
}  // namespace screens
