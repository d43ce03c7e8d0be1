/*
 * Drives a test window through a scripted driver, or calls a window directly, and checks text,
 * focus, event order and what the screen shows. Fixture registers the window under a name, starts
 * it and records clicks on its three buttons; a test then queues input, calls Run and reads the
 * state left behind. Tests that need the result of a single key or press call HandleKey, Click or
 * Press themselves, so nothing acts on the Next they return. Tests that read screen cells call
 * Render first.
 */
#include "forms/window.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/control_kinds.h"
#include "forms/virtual_driver.h"

namespace forms {
namespace {

// A window with a few controls of each kind, the way a screen declares one.
WindowDesign TestDesign() {
  // Placed at row 1, column 1, so with the border its client area starts at screen row 2, column
  // 2; the sums in the tests that use this design rest on it. The first option is selected,
  // Command1 answers Enter and Command2 answers Esc.
  return {"Test",
          "TEST",
          1,
          1,
          20,
          70,
          {
              Label("Label1", 1, 2, 1, 10, "Value:"),
              TextBox("Text1", 0, 14, 3, 12),
              TextBox("Text2", 3, 14, 3, 12),
              TextBox("Text3", 6, 14, 1, 6),
              Frame("Frame1", 8, 2, 6, 30, "Choice"),
              Option("Option1", 0, 1, 2, 1, 20, "First").In("Frame1").Selected(),
              Option("Option1", 1, 2, 2, 1, 20, "Second").In("Frame1"),
              Option("Option1", 2, 3, 2, 1, 20, "Third").In("Frame1"),
              Button("Command1", 15, 2, 3, 12, "&Continue").Default(),
              Button("Command2", 15, 20, 3, 13, "&Main Menu").Cancel(),
              Button("Command3", 15, 40, 3, 12, "&Undo"),
          }};
}

// Runs `script` on a fresh test window; `clicks` collects the buttons clicked.
struct Fixture {
  VirtualDriver driver;
  Application app{driver};
  std::vector<std::string> clicks;
  Window* window = nullptr;

  Fixture() {
    app.Register("Test", [this](Application&) {
      auto w = std::make_unique<Window>(TestDesign());
      for (const char* b : {"Command1", "Command2", "Command3"})
        w->OnClick(b, [this](Control& c) {
          clicks.push_back(c.Name());
          return Next::Stay();
        });
      return w;
    });
    app.Start("Test");
    window = app.Active();
  }
  void Run() {
    while (app.Step()) {
    }
  }
  Control& operator()(const char* name, int index = -1) { return (*window)(name, index); }
  TextBoxControl& Box(const char* name) { return window->Get<TextBoxControl>(name); }
};

// Each case gets a fresh window and types into Text1, which has the focus from the start as the
// first tab stop. In the insert case "135" leaves the cursor at 3, Left takes it to 2, and the 4
// goes in there, giving "1345" with the cursor at 3.
TEST(WindowTest, TextBoxEditsInPlace) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string text;
    int cursor;
  };
  auto chars = [](const std::string& s) {
    std::vector<Key> keys;
    // Works byte by byte, so it suits ASCII only; the α case builds its key directly. The cast
    // keeps a byte above 127 from turning into a negative value where char is signed.
    for (char c : s) keys.push_back(KeyForChar(static_cast<unsigned char>(c)));
    return keys;
  };
  auto join = [](std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"typing", chars("12.5"), "12.5", 4},
      {"insert after Left", join(chars("135"), {NamedKey(kKeyLeft), KeyForChar('4')}), "1345", 3},
      {"Backspace", join(chars("123"), {NamedKey(kKeyBackspace)}), "12", 2},
      {"Home then Delete", join(chars("123"), {NamedKey(kKeyHome), NamedKey(kKeyDelete)}), "23", 0},
      {"Backspace at start", join(chars("12"), {NamedKey(kKeyHome), NamedKey(kKeyBackspace)}), "12",
       0},
      {"End after Home", join(chars("12"), {NamedKey(kKeyHome), NamedKey(kKeyEnd)}), "12", 2},
      {"Right stops at end", join(chars("1"), {NamedKey(kKeyRight), NamedKey(kKeyRight)}), "1", 1},
      {"period and apostrophe type", chars(".'"), ".'", 2},
      {"UTF-8 character", {KeyForChar(U'α')}, "α", 1},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (const Key& k : c.keys) f.driver.Press(k);
    f.Run();
    EXPECT_EQ(f("Text1").Text(), c.text) << c.what;
    EXPECT_EQ(f.Box("Text1").Cursor(), c.cursor) << c.what;
  }
}

TEST(WindowTest, LongTextScrollsInsideTheBoxAndCursorIsShown) {
  Fixture f;
  f("Text3").SetFocus();  // unframed, 6 wide, at window row 6, column 14
  f.driver.Type("abcdefghij");
  f.Run();
  f.app.Render();
  int row = 1 + 1 + 6, col = 1 + 1 + 14;
  // Ten characters do not fit in six columns, and the cursor after the j needs a cell too, so five
  // letters and a blank show, with the cursor in the last column.
  EXPECT_EQ(f.driver.TextAt(row, col, 6), "fghij ");
  EXPECT_TRUE(f.driver.Screen().CursorVisible());
  EXPECT_EQ(f.driver.Screen().CursorRow(), row);
  EXPECT_EQ(f.driver.Screen().CursorCol(), col + 5);
  Fixture g;
  g("Text3").SetFocus();
  g.driver.Type("abcdefghij").Press(kKeyHome);
  g.Run();
  g.app.Render();
  EXPECT_EQ(g.driver.TextAt(row, col, 6), "abcdef");
  EXPECT_EQ(g.driver.Screen().CursorCol(), col);
}

// Text2 is disabled and Command2 hidden, so Tab passes both, and the option group counts as one
// stop at its selected element. Each name is noted before the Tab, so the sixth is Text1 again
// after the wrap and the loop ends on Text3; Shift+Tab then goes back to Text1.
TEST(WindowTest, TabFollowsTabOrderSkippingDisabledHiddenAndUnselectedOptions) {
  Fixture f;
  f("Text2").SetEnabled(false);
  f("Command2").SetVisible(false);
  f("Option1", 1).SetValue(true);
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    Control* c = f.window->Focused();
    seen.push_back(c->Name() + (c->Index() >= 0 ? std::to_string(c->Index()) : ""));
    f.window->HandleKey(NamedKey(kKeyTab));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Text1", "Text3", "Option11", "Command1", "Command3",
                                            "Text1"}));
  f.window->HandleKey(NamedKey(kKeyTab, true));
  EXPECT_EQ(f.window->Focused()->Name(), "Text1");
}

// The window answers Enter, Esc and the Alt keys through Press, which does not move the focus to a
// button; the space instead goes to Command3 as the focused control.
TEST(WindowTest, EnterEscAndAltKeysReachTheirButtonsWhateverHasTheFocus) {
  struct Case {
    const char* what;
    const char* focus;
    Key key;
    const char* clicked;
  };
  const Case cases[] = {
      {"Enter in a text box", "Text1", NamedKey(kKeyEnter), "Command1"},
      {"Enter on a button", "Command3", NamedKey(kKeyEnter), "Command3"},
      {"Esc in a text box", "Text1", NamedKey(kKeyEsc), "Command2"},
      {"Alt+U in a text box", "Text1", AltKey('u'), "Command3"},
      {"Alt+M on an option", "Option1", AltKey('M'), "Command2"},
      {"Space on a button", "Command3", KeyForChar(' '), "Command3"},
  };
  for (const Case& c : cases) {
    Fixture f;
    Control& target = std::string(c.focus) == "Option1" ? f("Option1", 0) : f(c.focus);
    target.SetFocus();
    f.driver.Press(c.key);
    f.Run();
    EXPECT_EQ(f.clicks, std::vector<std::string>{c.clicked}) << c.what;
    EXPECT_EQ(f("Text1").Text(), "") << c.what << ": the key must not reach the box";
    EXPECT_EQ(f.window->Focused(), &target) << c.what << ": the focus stays where it was";
  }
  Fixture disabled;
  disabled("Command1").SetEnabled(false);
  disabled.driver.Press(kKeyEnter);
  disabled.Run();
  EXPECT_TRUE(disabled.clicks.empty()) << "a disabled default button is not clicked";
}

TEST(WindowTest, ArrowsMoveTheSelectionInsideAnOptionGroup) {
  Fixture f;
  std::vector<int> clicked;
  f.window->OnClick("Option1", [&](Control& c) {
    clicked.push_back(c.Index());
    return Next::Stay();
  });
  f("Option1", 0).SetFocus();
  // The selection starts at 0 and wraps both ways: Down to 1, Down to 2, Down round to 0, Up back
  // round to 2. Each step counts as a click on the option it reaches.
  f.driver.Press(kKeyDown).Press(kKeyDown).Press(kKeyDown).Press(kKeyUp);
  f.Run();
  EXPECT_EQ(clicked, (std::vector<int>{1, 2, 0, 2}));
  EXPECT_TRUE(f("Option1", 2).Value());
  EXPECT_EQ(f.window->SelectedIndex("Option1"), 2);
  EXPECT_FALSE(f("Option1", 0).Value());
  EXPECT_FALSE(f("Option1", 1).Value());
  EXPECT_EQ(f.window->Focused(), &f("Option1", 2));
  // Tab leaves the group and comes back to its selected button.
  f.window->HandleKey(NamedKey(kKeyTab));
  f.window->HandleKey(NamedKey(kKeyTab, true));
  EXPECT_EQ(f.window->Focused(), &f("Option1", 2));
}

// The clicks are sums of the client origin, the control's place and an offset inside it. For the
// option, the frame's row 8 and the option's row 2 give 2 + 8 + 2 = 12.
TEST(WindowTest, MouseClicksButtonsOptionsAndBoxes) {
  Fixture f;
  f.app.Render();
  // Client origin is screen row 2, column 2; the frame starts at its row 8, column 2.
  f.driver.Click(2 + 15 + 1, 2 + 40 + 3);  // Command3
  f.driver.Click(2 + 8 + 2, 2 + 2 + 6);    // Option1(1)
  f.driver.Click(2 + 3 + 1, 2 + 14 + 1);   // Text2
  f.driver.Type("7");
  f.Run();
  EXPECT_EQ(f.clicks, std::vector<std::string>{"Command3"});
  EXPECT_TRUE(f("Option1", 1).Value());
  EXPECT_EQ(f("Text2").Text(), "7");
}

// The KeyDown handler moves the focus while the key is still being handled. Both the letter and
// the KeyUp must stay with Text1, though the focus ends in Text2. The code is 65 for a small a,
// since it names the key and not the character.
TEST(WindowTest, KeyUpGoesToTheBoxTheKeyWentDownInEvenWhenTheFocusMoved) {
  Fixture f;
  std::vector<std::string> ups;
  f.window->OnKeyDown("Text1", [&](Control& c, KeyArgs&) {
    c.Owner()("Text2").SetFocus();
    return Next::Stay();
  });
  f.window->OnKeyUp("Text1", [&](Control& c, KeyArgs& k) {
    ups.push_back(c.Name() + ":" + std::to_string(k.code));
    return Next::Stay();
  });
  f.driver.Type("a");
  f.Run();
  EXPECT_EQ(ups, std::vector<std::string>{"Text1:65"});
  EXPECT_EQ(f("Text1").Text(), "a") << "the key still acts in the box it went down in";
  EXPECT_EQ(f.window->Focused()->Name(), "Text2");
}

// Zeroing the code takes the X, so only 1 and 2 are typed and Change fires twice; Left edits
// nothing and fires none. Text set by the program fires Change as well, but only when it differs:
// 12 over 12 is silent, 5 makes the third.
TEST(WindowTest, KeyDownCanSwallowTheKeyAndChangeFiresOnEdits) {
  Fixture f;
  int changes = 0;
  f.window->OnChange("Text1", [&](Control&) {
    ++changes;
    return Next::Stay();
  });
  f.window->OnKeyDown("Text1", [](Control&, KeyArgs& k) {
    if (k.code == 'X') k.code = 0;
    return Next::Stay();
  });
  f.driver.Type("1X2").Press(kKeyLeft);
  f.Run();
  EXPECT_EQ(f("Text1").Text(), "12");
  EXPECT_EQ(changes, 2);
  f("Text1").SetText("12");  // unchanged: no event
  EXPECT_EQ(changes, 2);
  f("Text1").SetText("5");
  EXPECT_EQ(changes, 3);
}

// A screen adds its own key handling beside a shared one (the property
// table's arrows after the numeric filter): both run, in the order added.
TEST(WindowTest, SeveralHandlersOfOneEventRunInTheOrderTheyWereAdded) {
  // For 1 all five handlers run. For X, code 88, `second` zeroes the code, so `third` is skipped
  // while both KeyUp handlers still get 88.
  Fixture f;
  std::vector<std::string> seen;
  auto note = [&](const char* who) {
    return [&seen, who](Control&, KeyArgs& k) {
      seen.push_back(std::string(who) + ":" + std::to_string(k.code));
      if (std::string(who) == "second" && k.code == 'X') k.code = 0;  // takes the key
      return Next::Stay();
    };
  };
  f.window->OnKeyDown("Text1", note("first"));
  f.window->OnKeyDown("Text1", note("second"));
  f.window->OnKeyDown("Text1", note("third"));
  f.window->OnKeyUp("Text1", note("up1"));
  f.window->OnKeyUp("Text1", note("up2"));
  f.driver.Type("1X");
  f.Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"first:49", "second:49", "third:49", "up1:49", "up2:49",
                                            "first:88", "second:88", "up1:88", "up2:88"}))
      << "a taken key reaches neither the later KeyDown handlers nor the box; KeyUp still runs";
  EXPECT_EQ(f("Text1").Text(), "1");

  // Click handlers: each runs; the first that asks for more than Stay is what happens.
  std::vector<int> ran;
  // Handler 2 is the first to ask for more than Stay, so its screen wins; handler 3 still runs,
  // but Keep drops its request.
  for (int i = 1; i <= 3; ++i)
    f.window->OnClick("Command3", [&ran, i](Control&) {
      ran.push_back(i);
      return i == 1 ? Next::Stay() : Next::Show("Screen" + std::to_string(i));
    });
  EXPECT_EQ(f.window->Press(f("Command3")), Next::Show("Screen2"));
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.clicks, std::vector<std::string>{"Command3"})
      << "the fixture's own handler ran first";

  // A KeyDown handler that asks for another screen ends the key there.
  f.window->OnKeyDown("Text2", [](Control&, KeyArgs&) { return Next::Show("Elsewhere"); });
  f.window->OnKeyDown("Text2", [&](Control&, KeyArgs&) {
    ADD_FAILURE() << "ran after a handler ended the key";
    return Next::Stay();
  });
  f("Text2").SetFocus();
  EXPECT_EQ(f.window->HandleKey(KeyForChar('5')), Next::Show("Elsewhere"));
  EXPECT_EQ(f("Text2").Text(), "");
}

// Screens reach a kind's own properties by name; a slip in the name or the
// kind shows in Missing() instead of crashing.
TEST(WindowTest, GetGivesTheKindOrRecordsTheSlip) {
  Fixture f;
  TextBoxControl& box = f.window->Get<TextBoxControl>("Text2");
  EXPECT_EQ(&box, &f("Text2"));
  EXPECT_TRUE(f.window->Missing().empty());
  ListControl& notAList = f.window->Get<ListControl>("Text1");
  ListControl& missing = f.window->Get<ListControl>("List9");
  EXPECT_NE(&notAList, &missing);
  notAList.AddItem("x");
  EXPECT_EQ(notAList.ListCount(), 1) << "a stand-in of the kind asked for, usable";
  EXPECT_FALSE(missing.Visible());
  EXPECT_EQ(f.window->Missing(), (std::vector<std::string>{"Text1", "List9"}));
  EXPECT_EQ(f("Text1").Text(), "") << "the real box is untouched";
}

TEST(WindowTest, LostFocusFiresBeforeTheClickThatTookTheFocus) {
  Fixture f;
  std::vector<std::string> events;
  f.window->OnLostFocus("Text1", [&](Control& c) {
    events.push_back("lost " + c.Name());
    return Next::Stay();
  });
  f.window->OnClick("Command3", [&](Control& c) {
    events.push_back("click " + c.Name());
    return Next::Stay();
  });
  f.window->HandleKey(NamedKey(kKeyTab));  // Text1 -> Text2
  f("Text1").SetFocus();
  f.window->Click(f("Command3"));  // the mouse takes the focus to the button
  // Text1 loses the focus twice, by the Tab and by the mouse click. The SetFocus between them
  // takes it from Text2, which has no handler, so it leaves no entry.
  EXPECT_EQ(events, (std::vector<std::string>{"lost Text1", "lost Text1", "click Command3"}));
  EXPECT_EQ(f.window->Focused()->Name(), "Command3");
}

TEST(WindowTest, ControlArraysAreCreatedAtRunTimeAndShareTheirHandlers) {
  WindowDesign design{"Table", "TABLE", 0, 0, 25, 80, {TextBox("Text1", 3, 4, 1, 11).Element(0)}};
  Window w(design);
  std::vector<int> keyed;
  // The handler is added while only element 0 exists and is found by name, so the elements made
  // later share it.
  w.OnKeyDown("Text1", [&](Control& c, KeyArgs&) {
    keyed.push_back(c.Index());
    return Next::Stay();
  });
  for (int i = 1; i <= 3; ++i) {
    Control& e = w.AddElement("Text1", i);
    EXPECT_FALSE(e.Visible()) << "new elements start hidden";
    e.Move(3 + i, 4);
    e.SetVisible(true);
  }
  EXPECT_EQ(&w.AddElement("Text1", 2), w.Find("Text1", 2)) << "adding twice gives the same one";
  w.FocusFirst();
  for (int i = 0; i < 4; ++i) {
    w.HandleKey(KeyForChar('1'));
    w.HandleKey(NamedKey(kKeyTab));
  }
  EXPECT_EQ(keyed, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(w("Text1", 3).ScreenRect().row, 1 + 6);
  EXPECT_TRUE(w.Missing().empty());
  EXPECT_FALSE(w("Text9").Visible());
  EXPECT_EQ(w.Missing(), std::vector<std::string>{"Text9"});
}

// Hiding Frame1 takes its options off the screen and out of the tab order, so the focus falls to
// Text1, the first stop left. The frame is moved while hidden, and its options need no move of
// their own because their places count from the frame.
TEST(WindowTest, HidingAFrameHidesAndSkipsItsOptions) {
  Fixture f;
  f("Option1", 0).SetFocus();
  f("Frame1").SetVisible(false);
  EXPECT_EQ(f.window->Focused(), &f("Text1")) << "the focus leaves the hidden frame";
  f("Frame1").Move(1, 40);
  f.app.Render();
  EXPECT_FALSE(f.driver.Shows("First"));
  for (Control* c : f.window->TabStops()) EXPECT_NE(c->Kind(), ControlKind::kOption);
  f("Frame1").SetVisible(true);
  f.app.Render();
  // Children follow the frame: row 1 + 1, column 40 + 2 of the client area.
  EXPECT_EQ(f.driver.TextAt(2 + 1 + 1, 2 + 40 + 2, 9), "(•) First");
}

// The window starts at 0, 0, so client cells lie one row and one column further in: Label1 at 1, 1
// shows at 2, 2.
TEST(WindowTest, ScreenShowsCaptionsColoursAndAccessKeys) {
  WindowDesign design{
      "Look",
      "A CAPTION",
      0,
      0,
      10,
      40,
      {Label("Label1", 1, 1, 1, 3, "A.").Blue(), Label("Label2", 2, 1, 1, 11, "Void").Centred(),
       Label("Label3", 3, 1, 1, 3, "7").RightAligned(),
       Button("Command1", 5, 1, 3, 12, "&Continue").Default()}};
  VirtualDriver driver;
  Application app(driver);
  app.Register("Look", [&](Application&) { return std::make_unique<Window>(design); });
  app.Start("Look");
  app.Render();
  const ScreenBuffer& s = driver.Screen();
  EXPECT_NE(driver.Row(0).find(" A CAPTION "), std::string::npos);
  EXPECT_EQ(driver.TextAt(2, 2, 3), "A. ");
  EXPECT_EQ(s.At(2, 2).bg, Colour::kBlue);
  EXPECT_EQ(s.At(1, 5).bg, Colour::kBlack);
  EXPECT_EQ(driver.TextAt(3, 2, 11), "   Void    ");
  EXPECT_EQ(driver.TextAt(4, 2, 3), "  7");
  EXPECT_EQ(driver.TextAt(7, 2, 12), "│ Continue │");
  // The & is not drawn, so the C stands at column 4, after border and blank. The button is the
  // only control able to take the focus, hence the colour for a focused caption.
  EXPECT_EQ(s.At(7, 4).fg, Colour::kRed) << "access letter marked (focused button)";
  EXPECT_EQ(s.At(6, 2).ch, U'┌');
}

TEST(WindowTest, ListBoxesScrollAndSelectByKeysAndMouse) {
  WindowDesign design{
      "Lists",
      "LISTS",
      0,
      0,
      25,
      80,
      {ListBox("List1", 1, 1, 3, 20), Button("Command1", 10, 1, 3, 12, "&Go").Default()}};
  Window w(design);
  for (int i = 0; i < 6; ++i) w.Get<ListControl>("List1").AddItem("entry " + std::to_string(i));
  int clicks = 0;
  w.OnClick("List1", [&](Control&) {
    ++clicks;
    return Next::Stay();
  });
  w.FocusFirst();
  // The list starts with nothing selected, so the first Down reaches entry 0 and the fourth entry
  // 3. With three rows visible the top must be 3 - 2 = 1; End selects entry 5, with entry 3 on
  // top.
  for (int i = 0; i < 4; ++i) w.HandleKey(NamedKey(kKeyDown));
  EXPECT_EQ(w.Get<ListControl>("List1").ListIndex(), 3);
  EXPECT_EQ(w("List1").Text(), "entry 3");
  EXPECT_EQ(w.Get<ListControl>("List1").TopIndex(), 1);
  w.HandleKey(NamedKey(kKeyEnd));
  EXPECT_EQ(w.Get<ListControl>("List1").ListIndex(), 5);
  EXPECT_EQ(w.Get<ListControl>("List1").TopIndex(), 3);
  w.HandleClick(1 + 1, 1 + 3);  // top visible row: entry 3
  EXPECT_EQ(w.Get<ListControl>("List1").ListIndex(), 3);
  EXPECT_EQ(clicks, 6);
  w.Get<ListControl>("List1").SetListIndex(99);
  EXPECT_EQ(w.Get<ListControl>("List1").ListIndex(), 3) << "an index outside the list is ignored";
}

TEST(WindowTest, FileAndDirectoryListsShowWhatTheirReaderGives) {
  // A directory tree in memory: the forms read nothing from the disk.
  const std::map<std::string, std::vector<std::string>> files{{"/work/data", {"a.kvi", "b.KVI"}},
                                                              {"/work/data/sub", {}}};
  const std::map<std::string, std::vector<std::string>> dirs{{"/", {"work"}},
                                                             {"/work", {"..", "data"}},
                                                             {"/work/data", {"..", "sub"}},
                                                             {"/work/data/sub", {".."}}};
  std::vector<std::string> asked;
  // Wraps a tree as a reader that notes each request. It holds references, so the maps and `asked`
  // must outlive the lists' use of it. No value means the directory does not exist; an empty list
  // means that it does, with nothing in it.
  auto reader = [&asked](const std::map<std::string, std::vector<std::string>>& tree) {
    return [&asked, &tree](const std::string& dir,
                           const std::string& pattern) -> std::optional<std::vector<std::string>> {
      asked.push_back(dir + " " + pattern);
      auto it = tree.find(dir);
      if (it == tree.end()) return std::nullopt;
      return it->second;
    };
  };
  WindowDesign design{"Files",
                      "FILES",
                      0,
                      0,
                      25,
                      80,
                      {FileList("File1", 1, 1, 8, 17), DirList("Dir1", 1, 20, 7, 15),
                       DriveList("Drive1", 9, 20, 1, 15)}};
  Window w(design);
  FileListControl& f = w.Get<FileListControl>("File1");
  DirListControl& d = w.Get<DirListControl>("Dir1");
  EXPECT_FALSE(d.SetPath("/work")) << "no reader: nothing to show";
  f.SetEntryReader(reader(files));
  d.SetEntryReader(reader(dirs));
  std::vector<std::string> changes;
  w.OnChange("Dir1", [&](Control& c) {
    EXPECT_EQ(&c, &d);
    changes.push_back(d.Path());
    // Joins the two lists: a new directory makes the file list read it in turn, which is why the
    // directory reader is asked first and the file reader second.
    f.SetPath(d.Path());
    return Next::Stay();
  });
  f.SetPattern("*.KVI");
  EXPECT_TRUE(asked.empty()) << "a file list without a directory reads nothing";

  ASSERT_TRUE(d.SetPath("/work/data/../data/"));
  EXPECT_EQ(changes, std::vector<std::string>{"/work/data"});
  EXPECT_EQ(asked, (std::vector<std::string>{"/work/data ", "/work/data *.KVI"}));
  EXPECT_EQ(f.Path(), "/work/data");
  ASSERT_EQ(f.ListCount(), 2);
  EXPECT_EQ(f.List(1), "b.KVI");
  EXPECT_EQ(f.ListPath(1), "/work/data/b.KVI");
  std::vector<std::string> tree;
  for (int i = 0; i < d.ListCount(); ++i) tree.push_back(d.List(i) + "=" + d.ListPath(i));
  EXPECT_EQ(tree, (std::vector<std::string>{"/=/", " work=/work", "  data=/work/data",
                                            "   sub=/work/data/sub"}))
      << "ancestors, then subdirectories; the reader's \"..\" is the tree's business";
  EXPECT_EQ(d.ListIndex(), 2) << "the current directory is highlighted";

  // The reader has no such directory, so the call fails, leaves path and entries as they were and
  // fires no Change; the count of two below bears this out.
  EXPECT_FALSE(d.SetPath("/work/missing"));
  EXPECT_EQ(d.Path(), "/work/data");
  EXPECT_EQ(d.ListCount(), 4);
  ASSERT_TRUE(d.SetPath("sub")) << "relative to the current directory";
  EXPECT_EQ(d.Path(), "/work/data/sub");
  EXPECT_EQ(f.ListCount(), 0);
  EXPECT_EQ(changes.size(), 2u);

  DriveListControl& drives = w.Get<DriveListControl>("Drive1");
  EXPECT_EQ(drives.ListCount(), 0) << "the drives are handed in too";
  drives.SetDrives({{"/", "/work", "/"}, {"home", "/home/u", "/home/u"}});
  // Both roots hold /home/u/data, and the longer one is chosen. /home/user2 begins with the same
  // letters as /home/u, but the name goes on, so it falls to the root /.
  EXPECT_EQ(drives.DriveOf("/home/u/data"), 1);
  EXPECT_EQ(drives.DriveOf("/home/user2"), 0) << "a root holds whole names only";
  EXPECT_EQ(drives.Path(), "/work");
}

// The handler sees both arrows before the list does. Down passes and moves the selection from 0 to
// 1; Up is taken by zeroing its code, so the selection remains 1 though Up was seen.
TEST(WindowKeyTest, AListSeesKeyDownAndAHandlerMayKeepTheKeyFromIt) {
  Window w(WindowDesign{"W", "W", 0, 0, 12, 40, {ListBox("List1", 1, 1, 6, 20)}});
  w.Load();
  for (const char* entry : {"a", "b", "c"}) w.Get<ListControl>("List1").AddItem(entry);
  w.Get<ListControl>("List1").SetListIndex(0);
  std::vector<int> seen;
  w.OnKeyDown("List1", [&](Control&, KeyArgs& key) {
    seen.push_back(key.code);
    if (key.code == kKeyUp) key.code = 0;
    return Next::Stay();
  });
  w.HandleKey(NamedKey(kKeyDown));
  w.HandleKey(NamedKey(kKeyUp));  // kept from the list: the selection stays
  EXPECT_EQ(seen, (std::vector<int>{kKeyDown, kKeyUp}));
  EXPECT_EQ(w.Get<ListControl>("List1").ListIndex(), 1);
}

}  // namespace
}  // namespace forms
