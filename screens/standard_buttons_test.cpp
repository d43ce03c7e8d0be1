/*
 * Drives a one-box data-entry screen with scripted keys and checks what the standard buttons
 * store, show and log. Each test builds a ScreenFixture, queues its keys on the driver and then
 * calls Run, which steps the application until the script is used up. The outcome is read from
 * three places: `stored` for the value behind the box, `log` for the navigation rule that ran, and
 * the driver for the last screen. The closing test checks designs and small helpers without
 * running a screen.
 */
#include "screens/standard_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/virtual_driver.h"
#include "screens/box_table.h"
#include "screens/box_values.h"
#include "screens/key_filter.h"
#include "screens/messages.h"
#include "screens/standard_controls.h"

namespace screens {
namespace {

// A screen built the way every data-entry screen is: a table of one box with
// one check, the standard buttons; the store goes into `stored`.
struct ScreenFixture {
  // Must be declared before `app`, which is built on it, since members are constructed in the
  // order of declaration.
  forms::VirtualDriver driver;
  forms::Application app{driver};
  std::string keyRestoreText = "NO ERROR";
  // Not zero, so that kEmptyIfZero shows it, and positive, so that it passes the check; a test
  // sees a store as a change from 2.5.
  float stored = 2.5f;
  std::vector<std::string> log;

  // The handlers capture `this` and the table points at `stored`, so a fixture has to stay where
  // it was built while its window is alive.
  ScreenFixture() {
    app.Register("Value", [this](forms::Application& a) {
      auto w = std::make_unique<forms::Window>(forms::WindowDesign{
          "Value",
          "VALUE",
          2,
          5,
          15,
          60,
          {ItemLetter("Label2", 2, 2, "A."), forms::Label("Label1", 2, 5, 1, 20, "Value:"),
           ValueBox("Text1", 1, 30, 12), ContinueButton(8, 4), MainMenuButton(8, 22),
           UndoButton(8, 41)}});
      auto table = std::make_shared<BoxTable>(*w, std::vector<Box>{{"Text1", &stored}});
      table->Require("Text1", Positive, Lines("The Value", "must be Greater than Zero."));
      AttachKeyFilter(*w, "Text1", keyRestoreText);
      w->OnLoad([table](forms::Window&) {
        table->Show(Fill::kEmptyIfZero);
        return forms::Next::Stay();
      });
      // TableRules supplies checks, store and undo; only the navigation is added here.
      // `leaveUnstored` stays empty, so Yes to the exit question falls back to `menu`.
      ScreenRules rules = TableRules(table);
      rules.next = [this] {
        log.push_back("next");
        // Shows the same screen again, so that its Load has to bring the stored value back into
        // the box.
        return forms::Next::Show("Value");
      };
      rules.menu = [this] {
        log.push_back("menu");
        return forms::Next::Quit();
      };
      WireStandardButtons(a, *w, std::move(rules));
      return w;
    });
    app.Start("Value");
  }
  void Run() {
    while (app.Step()) {
    }
  }
  std::string BoxText() { return (*app.Active())("Text1").Text(); }
};

TEST(StandardButtonsTest, ContinueWithAFailingCheckShowsTheErrorAndStoresNothing) {
  ScreenFixture f;
  // The box shows "2.5", three characters, so three presses empty it.
  f.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
  f.driver.Type("-1").Press(forms::kKeyEnter);  // Enter acts as Continue
  f.driver.Press(forms::kKeyEnter);             // OK on the error box
  f.Run();
  EXPECT_EQ(f.stored, 2.5f);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.BoxText(), "-1") << "the box stays as typed";

  // A second run with the box left empty, which reads as 0 and fails the Positive check. Its
  // script stops earlier, so the last screen still has the error box on it.
  ScreenFixture shown;
  shown.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
  shown.driver.Press(forms::kKeyEnter);  // the input ends while the error box waits
  shown.Run();
  EXPECT_TRUE(shown.driver.Shows(" ERROR!! "));
  EXPECT_TRUE(shown.driver.Shows("The Value"));
  EXPECT_TRUE(shown.driver.Shows("must be Greater than Zero."));
  EXPECT_TRUE(shown.driver.Shows("OK"));
  EXPECT_FALSE(shown.driver.Shows("Yes"));
}

TEST(StandardButtonsTest, ContinueStoresAndGoesOnAndTheNextScreenLoadsTheStoredValue) {
  ScreenFixture f;
  f.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
  f.driver.Type("7.25").Press(forms::kKeyEnter);
  f.Run();
  EXPECT_EQ(f.stored, 7.25f);
  // Exactly one entry: the store succeeded and `next` ran once, without `menu`.
  EXPECT_EQ(f.log, std::vector<std::string>{"next"});
  EXPECT_EQ(f.BoxText(), "7.25");
}

TEST(StandardButtonsTest, MainMenuAsksOnAFailureAndNoKeepsTheBoxYesLeavesUnstored) {
  // The typed "0" fails the Positive check both times; only the answer to the question differs.
  for (bool yes : {false, true}) {
    ScreenFixture f;
    f.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
    f.driver.Type("0").Press(forms::kKeyEsc);  // Esc acts as Main Menu
    f.driver.Press(yes ? forms::AltKey('y') : forms::NamedKey(forms::kKeyEsc));
    f.Run();
    EXPECT_EQ(f.stored, 2.5f) << yes;
    if (yes) {
      // "menu" is logged although nothing was stored, because the navigation runs without the
      // store after Yes.
      EXPECT_EQ(f.log, std::vector<std::string>{"menu"});
    } else {
      EXPECT_TRUE(f.log.empty());
      EXPECT_EQ(f.BoxText(), "0");
    }
  }
  ScreenFixture shown;
  shown.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
  shown.driver.Press(forms::kKeyEsc);  // input ends inside the question: answered No
  shown.Run();
  EXPECT_TRUE(shown.driver.Shows("The Value"));
  EXPECT_TRUE(shown.driver.Shows("Data is incorrect, 'Exit' anyway?."));
  EXPECT_TRUE(shown.driver.Shows(" ERROR!! "));
}

TEST(StandardButtonsTest, AValueThatCannotBeStoredIsRefusedAndTheScreenStays) {
  ScreenFixture f;
  f.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
  // End puts the cursor behind the 1, so the digits that follow are appended. A 1 and 40 nines
  // make about 2e40, while a float ends near 3.4e38.
  f.driver.Type("1").Press(forms::kKeyEnd);
  for (int i = 0; i < 40; ++i) f.driver.Type("9");  // beyond the float range
  f.driver.Press(forms::kKeyEnter);
  f.Run();  // the input ends while the refusal is shown
  EXPECT_EQ(f.stored, 2.5f);
  // Neither `next` nor `menu` ran, so the refusal kept the screen.
  EXPECT_TRUE(f.log.empty());
  EXPECT_TRUE(f.driver.Shows("This Number is too Large to be Stored,"));
}

TEST(StandardButtonsTest, UndoPutsTheStoredValueBackAndStoresNothing) {
  ScreenFixture f;
  // Alt+U is the access key from the caption "&Undo".
  f.driver.Type("9").Alt('u');
  f.Run();
  EXPECT_EQ(f.BoxText(), "2.5");
  EXPECT_EQ(f.stored, 2.5f);
}

TEST(StandardButtonsTest, StandardButtonsAndLabelsHaveTheirDesign) {
  forms::ControlDesign b = MainMenuButton(14, 22);
  EXPECT_EQ(b.name, "Command2");
  EXPECT_EQ(b.caption, "&Main Menu");
  EXPECT_EQ(b.width, 13);
  EXPECT_TRUE(b.isCancel);
  EXPECT_TRUE(ContinueButton(1, 1).isDefault);
  // The access key is the last letter here, so the capital L and the place of the ampersand both
  // matter.
  EXPECT_EQ(CancelLButton(1, 1).caption, "Cance&L");
  EXPECT_EQ(ItemLetter("Label8", 2, 2, "A.").bg, forms::Colour::kBlue);
  EXPECT_EQ(RowNumber("Label9", 4, 0, 15).align, forms::Align::kRight);
  EXPECT_EQ(MenuName(1), "Remamenu");
  EXPECT_EQ(MenuName(0), "Mainmenu");
  // The message parts are joined by a lone carriage return, with none after the last part.
  EXPECT_EQ(Lines("a", "b"), "a\rb");
  EXPECT_EQ(Lines("a", "b", "c"), "a\rb\rc");
}

}  // namespace
}  // namespace screens
