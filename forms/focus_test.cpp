// Where the focus is when the user goes on typing: after Enter, Esc, an
// access key or a click ran a button and its message box was answered, and
// when Tab brings the user into a box whose text is then selected.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/control_kinds.h"
#include "forms/virtual_driver.h"

namespace forms {
namespace {

// A screen as the data-entry screens are written: Continue checks Text2 and
// says so in a message, Main Menu asks whether to leave, Undo puts "2" back.
struct Screen {
  VirtualDriver driver;
  Application app{driver};
  Window* window = nullptr;
  int messages = 0, undos = 0;
  bool tabToFirstBox = false;  // Continue sends the user to Text1 after its message

  Screen() {
    app.Register("Form", [this](Application& a) {
      auto w = std::make_unique<Window>(WindowDesign{
          "Form",
          "FORM",
          1,
          1,
          20,
          70,
          {TextBox("Text1", 1, 2, 3, 12), TextBox("Text2", 4, 2, 3, 12),
           TextBox("Text3", 7, 2, 1, 6), Button("Command1", 10, 2, 3, 12, "&Continue").Default(),
           Button("Command2", 10, 20, 3, 13, "&Main Menu").Cancel(),
           Button("Command3", 10, 40, 3, 12, "&Undo")}});
      Window* self = w.get();
      w->OnLoad([](Window& win) {
        win("Text1").SetText("12");
        win("Text2").SetText("345");
        return Next::Stay();
      });
      w->OnClick("Command1", [this, &a, self](Control&) {
        ++messages;
        a.MessageBox("The Value is wrong,\rplease type it again.", MsgButtons::kOk, "ERROR!!");
        if (tabToFirstBox) self->TabTo("Text1");
        return Next::Stay();
      });
      w->OnClick("Command2", [this, &a](Control&) {
        ++messages;
        if (a.MessageBox("Exit anyway?", MsgButtons::kYesNo, "ERROR!!") == MsgResult::kYes)
          return Next::Quit();
        return Next::Stay();
      });
      w->OnClick("Command3", [this, self](Control&) {
        ++undos;
        (*self)("Text2").SetText("2");
        return Next::Stay();
      });
      window = w.get();
      return w;
    });
    app.Start("Form");
  }
  void Run() {
    while (app.Step()) {
    }
  }
  Control& operator()(const char* name) { return (*window)(name); }
  TextBoxControl& Box(const char* name) { return window->Get<TextBoxControl>(name); }
  // Screen cell of column `col` of a framed box's value row at window row `row`.
  static int Row(int row) { return 1 + 1 + row + 1; }
  static int Col(int col) { return 1 + 1 + 2 + 1 + col; }
};

TEST(FocusTest, AfterTheMessageTheKeysGoIntoTheBoxTheUserWasEditing) {
  struct Case {
    const char* what;
    std::vector<Key> run;  // runs the button and answers its box
  };
  const Case cases[] = {
      {"Enter, OK", {NamedKey(kKeyEnter), NamedKey(kKeyEnter)}},
      {"Alt+C, OK", {AltKey('c'), NamedKey(kKeyEnter)}},
      {"Esc, No", {NamedKey(kKeyEsc), NamedKey(kKeyEsc)}},
      {"Esc, N", {NamedKey(kKeyEsc), KeyForChar('n')}},
  };
  for (const Case& c : cases) {
    Screen s;
    s.driver.Press(kKeyTab).Press(kKeyEnd).Type("0");
    for (const Key& k : c.run) s.driver.Press(k);
    s.driver.Type("u9");  // a stray letter is typed, not taken for Undo
    s.Run();
    EXPECT_EQ(s.window->Focused(), &s("Text2")) << c.what;
    EXPECT_EQ(s("Text2").Text(), "3450u9") << c.what;
    EXPECT_EQ(s.Box("Text2").Cursor(), 6) << c.what;
    EXPECT_EQ(s.messages, 1) << c.what;
    EXPECT_EQ(s.undos, 0) << c.what;
  }
}

TEST(FocusTest, AClickOnTheButtonGivesTheFocusBackAfterTheMessage) {
  Screen s;
  s.app.Render();
  s.driver.Press(kKeyTab).Press(kKeyEnd).Press(kKeyLeft);  // Text2, the cursor before its "5"
  s.driver.Click(1 + 1 + 10 + 1, 1 + 1 + 2 + 4);           // Continue
  s.driver.Press(kKeyEnter).Type("7");
  s.Run();
  EXPECT_EQ(s.messages, 1);
  EXPECT_EQ(s.window->Focused(), &s("Text2"));
  EXPECT_EQ(s("Text2").Text(), "3475");
  // Without a message the click keeps the focus on the button.
  s.window->Click(s("Command3"));
  EXPECT_EQ(s.window->Focused(), &s("Command3"));
}

TEST(FocusTest, TabToAfterTheMessageSendsTheUserToTheNamedBoxReadyForANewValue) {
  Screen s;
  s.tabToFirstBox = true;
  s.driver.Press(kKeyTab).Press(kKeyEnter).Press(kKeyEnter).Type("7");
  s.Run();
  EXPECT_EQ(s.window->Focused(), &s("Text1"));
  EXPECT_EQ(s("Text1").Text(), "7");
  EXPECT_EQ(s("Text2").Text(), "345");
  s.window->TabTo("Text9");
  EXPECT_EQ(s.window->Missing(), std::vector<std::string>{"Text9"});
  EXPECT_EQ(s.window->Focused(), &s("Text1"));
}

TEST(FocusTest, EnteringABoxWithTabSelectsItsTextAndTypingReplacesIt) {
  struct Case {
    const char* what;
    std::vector<Key> keys;  // after Tab into Text2, which holds "345"
    std::string text;
    int cursor;
  };
  const Case cases[] = {
      {"typing", {KeyForChar('9'), KeyForChar('8')}, "98", 2},
      {"Home", {NamedKey(kKeyHome), KeyForChar('9')}, "9345", 1},
      {"End", {NamedKey(kKeyEnd), KeyForChar('9')}, "3459", 4},
      {"Left", {NamedKey(kKeyLeft), KeyForChar('9')}, "9345", 1},
      {"Right", {NamedKey(kKeyRight), KeyForChar('9')}, "3459", 4},
      {"Up", {NamedKey(kKeyUp), KeyForChar('9')}, "3459", 4},
      {"Backspace", {NamedKey(kKeyBackspace), KeyForChar('9')}, "9", 1},
      {"Delete", {NamedKey(kKeyDelete)}, "", 0},
      {"Shift+Tab back into it",
       {NamedKey(kKeyTab), NamedKey(kKeyTab, true), KeyForChar('9')},
       "9",
       1},
  };
  for (const Case& c : cases) {
    Screen s;
    s.driver.Press(kKeyTab);
    for (const Key& k : c.keys) s.driver.Press(k);
    s.Run();
    EXPECT_EQ(s("Text2").Text(), c.text) << c.what;
    EXPECT_EQ(s.Box("Text2").Cursor(), c.cursor) << c.what;
    EXPECT_EQ(s.Box("Text2").SelLength(), 0) << c.what;
  }
}

TEST(FocusTest, TheFirstBoxOfAWindowIsEnteredSelectedAndAClickPlacesTheCursor) {
  Screen s;
  EXPECT_EQ(s.window->Focused(), &s("Text1"));
  EXPECT_EQ(s.Box("Text1").SelLength(), 2);
  s.app.Render();
  s.driver.Click(Screen::Row(4), Screen::Col(1));  // Text2, between "3" and "4"
  s.driver.Type("9");
  s.Run();
  EXPECT_EQ(s("Text2").Text(), "3945");
  EXPECT_EQ(s("Text1").Text(), "12");
}

TEST(FocusTest, TheSelectionIsDrawnAndKeptWhenTheKeyUpTakesAKeyBack) {
  Screen s;
  // The key filter of a numeric box: a letter is put back on key-up.
  std::string before;
  s.window->OnKeyDown("Text2", [&](Control& c, KeyArgs&) {
    before = c.Text();
    return Next::Stay();
  });
  s.window->OnKeyUp("Text2", [&](Control& c, KeyArgs& k) {
    if (k.code >= 'A' && k.code <= 'Z') c.SetText(before);
    return Next::Stay();
  });
  s.driver.Press(kKeyTab).Type("x");
  s.Run();
  EXPECT_EQ(s("Text2").Text(), "345");
  EXPECT_EQ(s.Box("Text2").SelLength(), 3) << "the rejected key leaves the text selected";
  s.app.Render();
  const ScreenBuffer& screen = s.driver.Screen();
  EXPECT_EQ(screen.At(Screen::Row(4), Screen::Col(0)).bg, Colour::kLightGrey);
  EXPECT_EQ(screen.At(Screen::Row(4), Screen::Col(3)).bg, Colour::kBlack) << "after the text";
  EXPECT_EQ(screen.At(Screen::Row(1), Screen::Col(0)).bg, Colour::kBlack)
      << "a box without the focus shows no selection";
}

TEST(FocusTest, AShorterTextReplacingAScrolledOneIsShownFromItsStart) {
  Screen s;
  s.window->SetFocus(s("Text3"));  // unframed, 6 wide, at window row 7, column 2
  s.driver.Type("abcdefghij");
  s.Run();
  s("Text3").SetText("2");
  s.app.Render();
  EXPECT_EQ(s.driver.TextAt(1 + 1 + 7, 1 + 1 + 2, 6), "2     ");
  s("Text3").SetText("klmnopqrstuv");
  s.app.Render();
  EXPECT_EQ(s.driver.TextAt(1 + 1 + 7, 1 + 1 + 2, 6), "klmnop");
}

}  // namespace
}  // namespace forms
