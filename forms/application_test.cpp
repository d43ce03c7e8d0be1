/*
 * Tests the event loop without a terminal: each test queues keys and signals in a VirtualDriver,
 * lets the loop consume them, then inspects the windows, the recorded logs and the screen text.
 * The fixtures register small windows whose handlers write down what happened. Input for a box has
 * to be queued before the loop runs, since a box opened by a handler reads from the same queue,
 * and an empty queue is the end of the input. Tests that look at a loop still running therefore
 * stop once driver.Pending() is 0, before the step that would meet that end.
 */
#include "forms/application.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "forms/virtual_driver.h"

namespace forms {
namespace {

// Two screens that lead to each other, counting their loads, and a menu that
// opens a dialog over itself.
struct Fixture {
  // The driver comes before app, which is constructed from it and keeps a reference to it.
  VirtualDriver driver;
  Application app{driver};
  std::map<std::string, int> loads;
  std::vector<std::string> log;

  Fixture() {
    for (std::string name : {"First", "Second"}) {
      std::string other = name == "First" ? "Second" : "First";
      // name and other are copied into the factory, which runs after this loop's variables are
      // gone.
      app.Register(name, [this, name, other](Application&) {
        auto w = std::make_unique<Window>(WindowDesign{
            name,
            name,
            2,
            2,
            12,
            40,
            {TextBox("Text1", 1, 2, 3, 12), Button("Command1", 6, 2, 3, 12, "&Next").Default(),
             Button("Command2", 6, 20, 3, 12, "&Quit").Cancel()}});
        // Handlers keep the bare pointer because w itself is handed to the application; the Window
        // stays at the same address when its owner moves.
        Window* self = w.get();
        w->OnLoad([this, name, self](Window&) {
          ++loads[name];
          // The load count goes into the caption, so a test can see on the screen which load it is
          // looking at: "First 2" is the second.
          self->SetCaption(name + " " + std::to_string(loads[name]));
          return Next::Stay();
        });
        w->OnClick("Command1", [this, other, self](Control&) {
          log.push_back(self->Name() + " text " + (*self)("Text1").Text());
          return Next::Show(other);
        });
        w->OnClick("Command2", [](Control&) { return Next::Quit(); });
        return w;
      });
    }
    app.Register("Menu", [this](Application&) {
      auto w = std::make_unique<Window>(
          WindowDesign{"Menu",
                       "MENU",
                       1,
                       1,
                       15,
                       60,
                       {Option("Option1", 0, 1, 2, 1, 20, "One").Selected(),
                        Option("Option1", 1, 2, 2, 1, 20, "Two"),
                        Button("Command1", 8, 2, 3, 12, "&Continue").Default()}});
      w->OnLoad([this](Window&) {
        ++loads["Menu"];
        return Next::Stay();
      });
      w->OnClick("Command1", [](Control&) { return Next::ShowOver("Dialog"); });
      return w;
    });
    app.Register("Dialog", [](Application&) {
      auto w = std::make_unique<Window>(
          WindowDesign{"Dialog",
                       "DIALOG",
                       4,
                       10,
                       10,
                       40,
                       {Button("Command2", 2, 2, 3, 12, "Cance&L").Cancel()}});
      w->OnClick("Command2", [](Control&) { return Next::Reveal("Menu"); });
      return w;
    });
  }
  // Ends by Quit, by the last window closing or by the queue running dry; in that last case the
  // windows stay open and can still be inspected.
  void Run(const std::string& first) {
    app.Start(first);
    while (app.Step()) {
    }
  }
};

TEST(ApplicationTest, ShowingAnotherWindowDiscardsThisOneAndLoadsTheNextAfresh) {
  Fixture f;
  f.driver.Type("12").Press(kKeyEnter);  // First -> Second
  f.driver.Type("7").Press(kKeyEnter);   // Second -> First, loaded again
  f.app.Start("First");
  // Stops with the queue empty but the loop still running: one more Step would read the end of the
  // input.
  while (f.driver.Pending() > 0 && f.app.Step()) {
  }
  EXPECT_EQ(f.log, (std::vector<std::string>{"First text 12", "Second text 7"}));
  ASSERT_NE(f.app.Active(), nullptr);
  EXPECT_EQ(f.app.Active()->Name(), "First");
  EXPECT_EQ((*f.app.Active())("Text1").Text(), "") << "the design value, not what was typed";
  EXPECT_EQ(f.loads["First"], 2);
  EXPECT_EQ(f.app.Find("Second"), nullptr) << "the window left is discarded";
  // Step draws before it reads its event, so what the last key changed is not on the screen until
  // this call.
  f.app.Render();
  EXPECT_TRUE(f.driver.Shows(" First 2 "));
  EXPECT_FALSE(f.driver.Shows("Second"));
}

TEST(ApplicationTest, AWindowShownOverAnotherRevealsItUnchanged) {
  Fixture f;
  f.driver.Press(kKeyDown).Press(kKeyEnter);  // select Two, open the dialog
  f.app.Start("Menu");
  while (f.driver.Pending() > 0 && f.app.Step()) {
  }
  ASSERT_EQ(f.app.Active()->Name(), "Dialog");
  EXPECT_FALSE(f.app.Find("Menu")->Visible());
  f.app.Render();
  EXPECT_FALSE(f.driver.Shows("MENU")) << "the menu is hidden while the dialog is open";
  f.driver.Press(kKeyEsc);
  // Esc presses the dialog's cancel button, whose Reveal discards the dialog and brings back the
  // hidden menu.
  f.app.Step();
  ASSERT_EQ(f.app.Active()->Name(), "Menu");
  EXPECT_TRUE(f.app.Active()->Visible());
  EXPECT_TRUE((*f.app.Active())("Option1", 1).Value()) << "the selection is kept";
  EXPECT_EQ(f.loads["Menu"], 1) << "revealed, not loaded again";
}

// The stack goes from a hidden Menu under Opener to the new Menu alone: Show drops Opener, then
// the old Menu by name. Two Close calls at the end tell whether a copy was left behind: the first
// uncovers the menu, the second must empty the stack.
TEST(ApplicationTest, ShowingAWindowThatIsOpenAndHiddenReplacesIt) {
  Fixture f;
  f.app.Register("Opener", [](Application&) {
    auto w = std::make_unique<Window>(WindowDesign{
        "Opener", "OPENER", 4, 10, 10, 40, {Button("Command1", 2, 2, 3, 12, "&Open").Default()}});
    w->OnClick("Command1", [](Control&) { return Next::Show("Menu"); });
    return w;
  });
  f.app.Start("Menu");
  f.app.Act(Next::ShowOver("Opener"));
  f.driver.Press(kKeyEnter);  // the dialog shows the menu again, loaded afresh
  f.app.Step();
  ASSERT_EQ(f.app.Active()->Name(), "Menu");
  EXPECT_EQ(f.loads["Menu"], 2);
  EXPECT_EQ(f.app.Find("Menu"), f.app.Active()) << "the hidden copy is gone";
  f.driver.Press(kKeyEnter);  // ShowOver the dialog, then close it: nothing below but the menu
  f.app.Step();
  f.app.Act(Next::Close());
  EXPECT_EQ(f.app.Active()->Name(), "Menu");
  f.app.Act(Next::Close());
  EXPECT_EQ(f.app.Active(), nullptr);
  EXPECT_FALSE(f.app.Running());
}

TEST(ApplicationTest, QuitEndsTheLoopAndUnknownWindowsLeaveTheScreenAsItWas) {
  Fixture f;
  f.driver.Press(kKeyEsc);
  f.Run("First");
  EXPECT_FALSE(f.app.Running());
  // Quit clears the windows, whereas the second half below ends by running out of input and keeps
  // its window.
  EXPECT_EQ(f.app.Active(), nullptr);

  Fixture g;
  g.app.Register("Broken", [](Application&) {
    auto w = std::make_unique<Window>(WindowDesign{
        "Broken", "BROKEN", 0, 0, 10, 30, {Button("Command1", 1, 1, 3, 12, "&Go").Default()}});
    w->OnClick("Command1", [](Control&) { return Next::Show("Nowhere"); });
    return w;
  });
  g.driver.Press(kKeyEnter);
  g.Run("Broken");
  EXPECT_EQ(g.app.Unknown(), std::vector<std::string>{"Nowhere"});
  ASSERT_NE(g.app.Active(), nullptr);
  EXPECT_EQ(g.app.Active()->Name(), "Broken");
}

// A window whose button asks a question; the answer is recorded.
struct BoxFixture {
  VirtualDriver driver;
  Application app{driver};
  std::vector<std::string> answers;
  // ask runs inside the button's click handler, so a box it opens runs its nested loop there. The
  // first key in the queue has to be the Enter that presses Ask; the keys after it reach the box.
  explicit BoxFixture(std::function<std::string(Application&)> ask) {
    app.Register("Ask", [this, ask](Application&) {
      auto w = std::make_unique<Window>(WindowDesign{
          "Ask", "ASK", 0, 0, 10, 40, {Button("Command1", 1, 1, 3, 12, "&Ask").Default()}});
      w->OnClick("Command1", [this, ask](Control&) {
        answers.push_back(ask(app));
        return Next::Stay();
      });
      return w;
    });
  }
  void Run() {
    app.Start("Ask");
    while (app.Step()) {
    }
  }
};

std::string YesNo(Application& app) {
  MsgResult r = app.MessageBox("Data is wrong,\rData is incorrect, 'Exit' anyway?.",
                               MsgButtons::kYesNo, "ERROR!!");
  return r == MsgResult::kYes ? "yes" : r == MsgResult::kNo ? "no" : "ok";
}

TEST(ApplicationTest, YesNoBoxReturnsTheButtonChosen) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* answer;
  };
  // The plain Y needs no Alt, and the 5, which belongs to no button, leaves the box waiting for
  // Enter.
  const Case cases[] = {
      {"Enter: Yes is the default", {NamedKey(kKeyEnter)}, "yes"},
      {"Esc: No is the cancel button", {NamedKey(kKeyEsc)}, "no"},
      {"Alt+N", {AltKey('n')}, "no"},
      {"plain Y", {KeyForChar('y')}, "yes"},
      {"Tab to No, Enter", {NamedKey(kKeyTab), NamedKey(kKeyEnter)}, "no"},
      {"typing elsewhere does nothing", {KeyForChar('5'), NamedKey(kKeyEnter)}, "yes"},
  };
  for (const Case& c : cases) {
    BoxFixture f(YesNo);
    f.driver.Press(kKeyEnter);  // the window's button opens the box
    for (const Key& k : c.keys) f.driver.Press(k);
    f.Run();
    EXPECT_EQ(f.answers, std::vector<std::string>{c.answer}) << c.what;
  }
}

// The only key opens the box, so the queue runs dry inside RunModal and MessageBox returns the No
// it started from. The text is looked up in Screen() after the box has closed, which works because
// nothing has been drawn since.
TEST(ApplicationTest, MessageBoxShowsEachLineAndItsTitleAndAnswersNoWhenInputEnds) {
  BoxFixture f([](Application& app) {
    std::string r = YesNo(app);
    return r + (app.Screen().Text().find("Data is wrong,") != std::string::npos ? " shown" : "");
  });
  f.driver.Press(kKeyEnter);
  f.Run();
  EXPECT_EQ(f.answers, std::vector<std::string>{"no shown"});
  EXPECT_TRUE(f.driver.Shows("Data is wrong,"));
  EXPECT_TRUE(f.driver.Shows("Data is incorrect, 'Exit' anyway?."));
  EXPECT_TRUE(f.driver.Shows(" ERROR!! "));
  EXPECT_TRUE(f.driver.Shows("Yes"));
  EXPECT_TRUE(f.driver.Shows("No"));
  EXPECT_FALSE(f.app.Running()) << "the input ended inside the box: the loop ends too";
}

TEST(ApplicationTest, OkBoxClosesOnEnterOrEsc) {
  for (int key : {kKeyEnter, kKeyEsc}) {
    BoxFixture f([](Application& app) {
      // The text ends in a carriage return, whose empty last line SplitLines drops.
      return app.MessageBox("Incorrect File Name, please try again.\r", MsgButtons::kOk,
                            "ERROR!!") == MsgResult::kOk
                 ? "ok"
                 : "?";
    });
    f.driver.Press(kKeyEnter).Press(key).Type("x");
    f.Run();
    EXPECT_EQ(f.answers, std::vector<std::string>{"ok"});
  }
}

// A line wider than the screen goes on over the next lines, broken at the
// last blank that fits (anywhere in a word longer than the box), so nothing
// is cut off.
TEST(ApplicationTest, MessageBoxWrapsLinesWiderThanTheScreen) {
  // This line is 89 characters long. Its last blank within 74 columns is at index 71, so the first
  // piece ends in "No such" and "file or directory" starts the next row.
  const std::string reason =
      "cannot read /a/deep/folder/" + std::string(30, 'x') + "/gone: No such file or directory";
  // One hundred letters without a blank are cut at 74, leaving 26, and the checks below look for
  // both pieces.
  const std::string word(100, 'y');
  BoxFixture f([&](Application& app) {
    app.MessageBox("This Directory cannot be Opened:\r" + reason + "\r" + word, MsgButtons::kOk,
                   "ERROR!!");
    return app.Screen().Text();
  });
  f.driver.Press(kKeyEnter).Press(kKeyEnter);
  f.Run();
  ASSERT_EQ(f.answers.size(), 1u);
  const std::string& screen = f.answers[0];
  EXPECT_NE(screen.find("This Directory cannot be Opened:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("cannot read /a/deep/folder/xxx"), std::string::npos) << screen;
  EXPECT_NE(screen.find("xxx/gone: No such"), std::string::npos) << screen;
  EXPECT_NE(screen.find("file or directory"), std::string::npos) << screen;
  EXPECT_NE(screen.find(std::string(74, 'y')), std::string::npos) << screen;
  EXPECT_NE(screen.find(" " + std::string(26, 'y') + " "), std::string::npos) << screen;
  std::istringstream rows(screen);
  for (std::string row; std::getline(rows, row);) EXPECT_LE(DecodeUtf8(row).size(), 80u) << row;
}

TEST(ApplicationTest, InputBoxReturnsTheTextOrEmptyTextWhenCancelled) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* answer;
  };
  // The focus starts in the text box and Tab goes on to OK and then Cancel, so after two Tabs
  // Enter presses Cancel instead of the default OK. The captions carry no & mark, so Alt+C neither
  // cancels nor adds a letter: 4 stays 4.
  const Case cases[] = {
      {"typed and Enter", {KeyForChar('2'), KeyForChar('0'), NamedKey(kKeyEnter)}, "20"},
      {"typed and Esc", {KeyForChar('2'), NamedKey(kKeyEsc)}, ""},
      {"typed, Tab Tab to Cancel, Enter",
       {KeyForChar('2'), NamedKey(kKeyTab), NamedKey(kKeyTab), NamedKey(kKeyEnter)},
       ""},
      {"Alt is no access key here", {KeyForChar('4'), AltKey('c'), NamedKey(kKeyEnter)}, "4"},
  };
  for (const Case& c : cases) {
    std::string shown;
    BoxFixture f([&](Application& app) {
      std::string answer = app.InputBox(
          "Please Enter the Compressible Foundation Material Identification "
          "Number for the Material No. 1 that you want to erase.",
          "ENTER MATERIAL TO ERASE");
      shown = app.Screen().Text();  // as last drawn, with the box
      return answer;
    });
    f.driver.Press(kKeyEnter);
    for (const Key& k : c.keys) f.driver.Press(k);
    f.Run();
    EXPECT_EQ(f.answers, std::vector<std::string>{c.answer}) << c.what;
    EXPECT_NE(shown.find(" ENTER MATERIAL TO ERASE "), std::string::npos) << c.what;
    EXPECT_NE(shown.find("Please Enter the Compressible"), std::string::npos) << c.what;
    // The prompt is longer than the 46 columns of its label, so its last word shows only if it is
    // wrapped.
    EXPECT_NE(shown.find("erase."), std::string::npos) << c.what << ": the prompt wraps";
  }
}

TEST(ApplicationTest, RunOutsideHandsTheTerminalOverAndDrawsAgain) {
  BoxFixture f([](Application& app) {
    bool ran = false;
    app.RunOutside([&] { ran = true; });
    return std::string(ran ? "ran" : "not run");
  });
  f.driver.Press(kKeyEnter);
  f.Run();
  EXPECT_EQ(f.answers, std::vector<std::string>{"ran"});
  EXPECT_EQ(f.driver.Suspensions(), 1);
}

// Keys already waiting (a paste, a held key) are handled first and drawn once.
TEST(ApplicationTest, ABurstOfKeysIsDrawnOnceAfterItsLastKey) {
  for (bool burst : {false, true}) {
    SCOPED_TRACE(burst);
    Fixture f;
    // Tells the driver whether to report waiting keys; when it does not, the loop sees
    // InputPending() false and draws before each event.
    f.driver.ReportQueued(burst);
    f.driver.Type(std::string(50, '7'));
    f.Run("First");
    EXPECT_TRUE(f.driver.Shows(std::string(8, '7'))) << f.driver.Text();
    EXPECT_EQ((*f.app.Active())("Text1").Text(), std::string(50, '7'));
    // Step draws before reading. Without the report that is once before each of the 50 keys and
    // once before the end of input, 51 in all; with it, the 50 draws with keys waiting are skipped
    // and the one before the end is left.
    EXPECT_EQ(f.driver.Presented(), burst ? 1 : 51);
  }
}

// Ctrl+C asks the program wherever the user is; what it answers is done as a
// button's answer would be, and a No leaves the text and the focus as they were.
TEST(ApplicationTest, InterruptIsAnsweredByTheProgramWithoutTouchingTheWindow) {
  Fixture f;
  int asked = 0;
  MsgResult answer = MsgResult::kNo;
  // The handler opens a box of its own, so its nested loop reads the second interrupt while
  // interrupting_ is set; that is answered with Stay, and asked remains 1.
  f.app.OnInterrupt([&] {
    ++asked;
    answer = f.app.MessageBox("Quit?", MsgButtons::kYesNo, "ASK");
    return answer == MsgResult::kYes ? Next::Quit() : Next::Stay();
  });
  f.driver.Type("12").Interrupt().Interrupt(3);  // the second one while the box is open
  f.driver.Press(kKeyEsc);                       // No
  f.driver.Type("3");
  f.app.Start("First");
  while (f.driver.Pending() > 0 && f.app.Step()) {
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(answer, MsgResult::kNo);
  ASSERT_TRUE(f.app.Running());
  Window& w = *f.app.Active();
  EXPECT_EQ(w("Text1").Text(), "123") << "typing goes on in the same box";
  EXPECT_EQ(w.Focused(), &w("Text1"));

  // Run shows First afresh, which discards the window with 123 in it, and the y is then read by
  // the box.
  f.driver.Interrupt().Type("y");  // Yes ends the program
  f.Run("First");
  EXPECT_FALSE(f.app.Running());
  EXPECT_EQ(f.app.EndSignal(), 0) << "a Yes is the program's own end";
}

TEST(ApplicationTest, WithoutAnAnswerInterruptsAndTerminationsEndTheLoop) {
  struct Case {
    bool interrupt;
    int signal;
  };
  for (const Case& c : {Case{true, 2}, Case{false, 1}, Case{false, 15}}) {
    SCOPED_TRACE(c.signal);
    Fixture f;
    std::vector<int> terminated;
    // No OnInterrupt handler is set, so an interrupt ends the loop too, but OnTerminate is called
    // for terminations alone.
    f.app.OnTerminate([&](int sig) { terminated.push_back(sig); });
    if (c.interrupt)
      f.driver.Interrupt(c.signal);
    else
      f.driver.Terminate(c.signal);
    f.driver.Type("12");
    f.Run("First");
    EXPECT_FALSE(f.app.Running());
    EXPECT_EQ(f.driver.Pending(), 2u) << "nothing after the signal is handled";
    EXPECT_EQ(f.app.EndSignal(), c.signal);
    EXPECT_EQ(terminated, c.interrupt ? std::vector<int>{} : std::vector<int>{c.signal});
  }
}

// A termination while a message box waits (inside a button's handler) ends
// the loop once that handler has had its answer.
TEST(ApplicationTest, TerminationInsideAMessageBoxEndsTheLoopAfterTheHandler) {
  Fixture f;
  int terminated = 0;
  std::vector<MsgResult> answers;
  f.app.OnTerminate([&](int) { ++terminated; });
  f.app.Register("Asker", [&](Application& app) {
    auto w = std::make_unique<Window>(WindowDesign{
        "Asker", "ASKER", 4, 10, 10, 40, {Button("Command1", 2, 2, 3, 12, "&Ask").Default()}});
    // Two boxes in one handler: the termination closes the first with No, and the second finds
    // inputEnded_ set and returns No without reading an event.
    w->OnClick("Command1", [&app, &answers](Control&) {
      answers.push_back(app.MessageBox("Sure?", MsgButtons::kYesNo, "ASK"));
      answers.push_back(app.MessageBox("Really?", MsgButtons::kYesNo, "ASK"));
      return Next::Stay();
    });
    return w;
  });
  f.driver.Press(kKeyEnter).Terminate().Type("y");
  f.Run("Asker");
  EXPECT_FALSE(f.app.Running());
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(answers, (std::vector<MsgResult>{MsgResult::kNo, MsgResult::kNo}))
      << "the boxes answer as at the end of input";
  // The y after the signal is still waiting, which shows that the second box did not take it as
  // Yes.
  EXPECT_EQ(f.driver.Pending(), 1u);
  EXPECT_EQ(f.app.EndSignal(), 1);
}

}  // namespace
}  // namespace forms
