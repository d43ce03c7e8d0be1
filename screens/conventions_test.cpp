/*
 * Pure functions are checked against tables of cases, and what depends on typing runs through a
 * virtual driver: a test queues keys, then calls Step until it returns false and looks at the
 * text, the stored value or the log. BoxFixture gives a window with three filtered boxes and
 * unwired buttons, for the key, value and binding tests. ScreenFixture is a whole one-value screen
 * whose next and menu rules write to a log, which shows the way the screen was left.
 */
#include "screens/conventions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/virtual_driver.h"

namespace screens {
namespace {

using forms::DecodeUtf8;
using forms::Key;
using forms::KeyForChar;
using forms::KeypadKey;
using forms::NamedKey;

// The float values widen to double before formatting, so 2.65f arrives as about 2.650000095 and
// must come out as 2.65. The general form turns at 0.0001 and at seven digits; 9999999.6 tests
// that rounding happens before the form is chosen.
TEST(ConventionsTest, DisplayForms) {
  struct Case {
    double value;
    DisplayForm form;
    const char* text;
  };
  const Case cases[] = {
      {3, DisplayForm::kGeneral, "3"},
      {2.65f, DisplayForm::kGeneral, "2.65"},
      {100, DisplayForm::kGeneral, "100"},
      {-12.5, DisplayForm::kGeneral, "-12.5"},
      {0.125, DisplayForm::kGeneral, "0.125"},
      {0.1f, DisplayForm::kGeneral, "0.1"},
      {1234567, DisplayForm::kGeneral, "1234567"},
      {1.2345678, DisplayForm::kGeneral, "1.234568"},
      {12345678, DisplayForm::kGeneral, "1.234568E+07"},
      {0.0001, DisplayForm::kGeneral, "0.0001"},
      {1.5e-5, DisplayForm::kGeneral, "1.5E-05"},
      {9999999.6, DisplayForm::kGeneral, "1E+07"},
      {0, DisplayForm::kGeneral, "0"},
      {1.5, DisplayForm::kFixed2, "1.50"},
      {0.85f, DisplayForm::kFixed2, "0.85"},
      {1.234f, DisplayForm::kFixed2, "1.23"},
      {0.125, DisplayForm::kFixed2, "0.13"},  // an exact half rounds away from zero
      {-0.125, DisplayForm::kFixed2, "-0.13"},
      {-0.001, DisplayForm::kFixed2, "0.00"},
      {0, DisplayForm::kFixed2, "0.00"},
      {1e-7f, DisplayForm::kScientific, "1.000E-07"},
      {25, DisplayForm::kScientific, "2.500E+01"},
      {2.0625, DisplayForm::kScientific, "2.063E+00"},
      {0, DisplayForm::kScientific, "0.000E+00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.form), c.text) << c.value << " form " << int(c.form);
}

// Parsing stops at the first character that cannot continue the number, so 1.2.3 gives 1.2. Text
// with no leading number gives 0, which means a caller cannot tell abc or an empty box from a
// typed 0.
TEST(ConventionsTest, TextToNumberTakesTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"", 0},          {"-", 0},    {".", 0},   {"1.2.3", 1.2},      {"1-2", 1},
                        {"  -1.5", -1.5}, {"12*", 12}, {"abc", 0}, {"1.000E-07", 1e-7}, {".5", 0.5},
                        {"7a8", 7}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.value) << c.text;
  EXPECT_TRUE(IsWholeNumber(4));
  EXPECT_TRUE(IsWholeNumber(-3));
  EXPECT_FALSE(IsWholeNumber(1.5));
}

TEST(ConventionsTest, FilterSetsKeyRestoreText) {
  std::string krt;
  for (int code : {8, 16, 18, 27, 33, 34, 35, 37, 38, 39, 40, 45, 46, 48, 53, 57, 127}) {
    FilterNumericKey(code, "1.5", krt);
    EXPECT_EQ(krt, kNoError) << code;
  }
  // 48, 53 and 57 above are main digits and pass; 96 and 105 are keypad digits and are refused. 69
  // is the E key: TextToNumber reads an exponent, but the user cannot type one.
  for (int code : {9, 13, 17, 32, 36, 44, 47, 61, 65, 69, 90, 96, 105, 106, 111, 112, 231}) {
    FilterNumericKey(code, "1.5", krt);
    EXPECT_EQ(krt, "1.5") << code;
  }
  FilterTitleKey(39, "it", krt);
  EXPECT_EQ(krt, "it");
  FilterTitleKey(65, "it", krt);
  EXPECT_EQ(krt, kNoError);
  for (int code : {42, 63, 58, 32}) {
    FilterFileNameKey(code, "a", krt);
    EXPECT_EQ(krt, "a") << code;
  }
  FilterFileNameKey(56, "a", krt);  // * arrives as the 8 key
  EXPECT_EQ(krt, kNoError);
}

// One window with a numeric box, a title box and a file-name box, driven
// through the virtual driver as the user types.
struct BoxFixture {
  forms::VirtualDriver driver;
  forms::Application app{driver};
  std::string keyRestoreText = "NO ERROR";
  forms::Window* window = nullptr;

  BoxFixture() {
    // The lambda keeps this and the filters keep the address of keyRestoreText, so a fixture must
    // stay where it was built.
    app.Register("Boxes", [this](forms::Application&) {
      auto w = std::make_unique<forms::Window>(forms::WindowDesign{
          "Boxes",
          "BOXES",
          1,
          1,
          20,
          70,
          {ValueBox("Text1", 1, 20, 16), ValueBox("Title", 4, 20, 40),
           ValueBox("Filename", 7, 20, 24), ContinueButton(12, 4), MainMenuButton(12, 22)}});
      AttachKeyFilter(*w, "Text1", keyRestoreText);
      AttachKeyFilter(*w, "Title", keyRestoreText, KeyFilter::kTitle);
      AttachKeyFilter(*w, "Filename", keyRestoreText, KeyFilter::kFileName);
      return w;
    });
    app.Start("Boxes");
    window = app.Active();
  }
  std::string Typed(const char* box, const std::vector<Key>& keys) {
    (*window)(box).SetFocus();
    for (const Key& k : keys) driver.Press(k);
    while (app.Step()) {
    }
    return (*window)(box).Text();
  }
};

std::vector<Key> Chars(const std::string& s) {
  std::vector<Key> keys;
  // Decoding first makes é one key and not one for each of its two bytes.
  for (char32_t c : DecodeUtf8(s)) keys.push_back(KeyForChar(c));
  return keys;
}

TEST(ConventionsTest, NumericBoxKeepsOnlyWhatTheFilterAccepts) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* text;
  };
  // A refused character enters the box and is taken back at key up, so later keys land as if it
  // had not been typed: 1E5 leaves 15. Home is refused as well, but putting back the same text
  // leaves the cursor at the start, so the 4 goes before the 5. The space case expects the cursor
  // back between 1 and 3.
  const Case cases[] = {
      {"12a: the A key is taken back", Chars("12a"), "12"},
      {"-1.5 stays", Chars("-1.5"), "-1.5"},
      {"Shift+8 leaves *", Chars("12*"), "12*"},
      {"an exponent cannot be typed", Chars("1E5"), "15"},
      {"space in the middle",
       {KeyForChar('1'), KeyForChar('3'), NamedKey(forms::kKeyLeft), KeyForChar(' '),
        KeyForChar('2')},
       "123"},
      {"keypad digits refused, main digits kept",
       {KeypadKey('1'), KeyForChar('2'), KeypadKey('.'), KeypadKey('-')},
       "2"},
      {"Backspace and Delete accepted",
       {KeyForChar('1'), KeyForChar('2'), NamedKey(forms::kKeyBackspace), NamedKey(forms::kKeyHome),
        NamedKey(forms::kKeyDelete)},
       ""},
      {"Home is refused but leaves the text",
       {KeyForChar('5'), NamedKey(forms::kKeyHome), KeyForChar('4')},
       "45"},
      {"a character beyond ASCII", Chars("1é"), "1"},
  };
  for (const Case& c : cases) {
    BoxFixture f;
    EXPECT_EQ(f.Typed("Text1", c.keys), c.text) << c.what;
  }
  BoxFixture f;
  // Shift+8 passes the filter as the 8 key, and parsing then stops at the *, so the 5 is ignored.
  f.Typed("Text1", Chars("12*5"));
  EXPECT_DOUBLE_EQ(BoxValue((*f.window)("Text1")), 12) << "the box reads as the number before *";
}

TEST(ConventionsTest, TitleAndFileNameBoxesUseTheirOwnFilters) {
  BoxFixture f;
  EXPECT_EQ(f.Typed("Title", Chars("Cell A's test")), "Cell As test");
  BoxFixture g;
  EXPECT_EQ(g.Typed("Filename", Chars("my file*.kvi?:")), "myfile*.kvi?:");
}

TEST(ConventionsTest, ABoxFilledFromAStoredValueStoresItUnchangedUntilTheUserEditsIt) {
  // Each value loses digits in its display, as 1.23, 0.13 and 1.235E-07, so a store that read the
  // text would give a different float.
  const float voidRatio = 1.234f, rainfall = 0.125f, permeability = 1.23456e-7f;
  struct Case {
    const char* what;
    float stored;
    DisplayForm form;
    std::vector<Key> keys;  // typed into the box before the store
    float expected;
  };
  // The refused x is gone before the texts are compared, so the box still counts as unedited. In
  // the last case Backspace leaves 1.2, which sets the edited mark; typing the 3 makes the text
  // match again but the mark stays, so 1.23 is stored and not 1.234.
  const Case cases[] = {
      {"untouched, 0.00", voidRatio, DisplayForm::kFixed2, {}, voidRatio},
      {"untouched, 0.00 half", rainfall, DisplayForm::kFixed2, {}, rainfall},
      {"untouched, 0.000E+00", permeability, DisplayForm::kScientific, {}, permeability},
      {"a rejected key leaves no trace", voidRatio, DisplayForm::kFixed2, Chars("x"), voidRatio},
      {"moving the cursor is no edit",
       voidRatio,
       DisplayForm::kFixed2,
       {NamedKey(forms::kKeyLeft), NamedKey(forms::kKeyEnd)},
       voidRatio},
      {"typed over",
       voidRatio,
       DisplayForm::kFixed2,
       {NamedKey(forms::kKeyBackspace), KeyForChar('5')},
       1.25f},
      {"deleted and typed back as shown",
       voidRatio,
       DisplayForm::kFixed2,
       {NamedKey(forms::kKeyBackspace), KeyForChar('3')},
       1.23f},
  };
  for (const Case& c : cases) {
    BoxFixture f;
    forms::Control& box = (*f.window)("Text1");
    ShowValue(box, c.stored, c.form);
    box.SetCursor(static_cast<int>(box.Text().size()));  // where Load leaves it
    f.Typed("Text1", c.keys);
    // No case expects -1, so a store that reports success without writing is noticed.
    float target = -1;
    ASSERT_TRUE(StoreBox(box, target)) << c.what;
    EXPECT_EQ(target, c.expected) << c.what << " (box shows " << box.Text() << ")";
  }
  BoxFixture f;
  forms::Control& box = (*f.window)("Text1");
  ShowValue(box, voidRatio, DisplayForm::kFixed2);
  EXPECT_EQ(box.Text(), "1.23") << "the display stays as it is";
  // The Backspace marks the box as edited. Filling it again replaces the tag and with it the mark,
  // so the full 1.234f is stored.
  f.Typed("Text1", {NamedKey(forms::kKeyBackspace)});
  ShowValue(box, voidRatio, DisplayForm::kFixed2);  // Undo fills it again
  float target = 0;
  StoreBox(box, target);
  EXPECT_EQ(target, voidRatio);
  ShowValueUnlessZero(box, 0, DisplayForm::kGeneral);
  EXPECT_EQ(box.Text(), "");
}

TEST(ConventionsTest, IntegersAreRoundedHalfToEvenAndRefusedOutsideTheirRange) {
  BoxFixture f;
  forms::Control& box = (*f.window)("Text1");
  struct Case {
    const char* text;
    bool fits;
    int16_t value;
  };
  const Case cases[] = {{"2.5", true, 2},       {"3.5", true, 4},    {"-2", true, -2},
                        {"32767", true, 32767}, {"40000", false, 7}, {"", true, 0}};
  for (const Case& c : cases) {
    box.SetText(c.text);
    // Starting at 7 shows that a refused 40000 leaves the target alone, while an empty box does
    // store 0.
    int16_t target = 7;
    EXPECT_EQ(StoreBox(box, target), c.fits) << c.text;
    EXPECT_EQ(target, c.value) << c.text;
    EXPECT_EQ(IntegerRangeCheck(box).empty(), c.fits) << c.text;
  }
}

// A screen built the way every data-entry screen is: one value, one check,
// the standard buttons; the store goes into `stored`.
struct ScreenFixture {
  forms::VirtualDriver driver;
  forms::Application app{driver};
  std::string keyRestoreText = "NO ERROR";
  float stored = 2.5f;
  std::vector<std::string> log;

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
      // The rules run later and reach the window through win; the object keeps its address when
      // the unique_ptr is returned.
      forms::Window* win = w.get();
      AttachKeyFilter(*w, "Text1", keyRestoreText);
      w->OnLoad([this, win](forms::Window&) {
        ShowValueUnlessZero((*win)("Text1"), stored, DisplayForm::kGeneral);
        return forms::Next::Stay();
      });
      ScreenRules rules;
      rules.checks = [win]() -> std::string {
        return BoxValue((*win)("Text1")) > 0 ? ""
                                             : Lines("The Value", "must be Greater than Zero.");
      };
      rules.checkedStore = [this, win] {
        return StoreBindings(*win, {{"Text1", -1, &stored, DisplayForm::kGeneral}});
      };
      rules.next = [this] {
        log.push_back("next");
        // Naming the same screen makes it load again from stored, so a test can see what a
        // following screen would show.
        return forms::Next::Show("Value");
      };
      rules.menu = [this] {
        log.push_back("menu");
        return forms::Next::Quit();
      };
      // Undo uses ShowValue, so a stored 0 would appear as 0, where loading leaves the box empty.
      rules.undo = [this, win] { ShowValue((*win)("Text1"), stored, DisplayForm::kGeneral); };
      WireStandardButtons(a, *w, std::move(rules));
      return w;
    });
    app.Start("Value");
  }
  void Run() {
    while (app.Step()) {
    }
  }
  // The active window is looked up anew because Next::Show may have replaced the one that was
  // there.
  std::string BoxText() { return (*app.Active())("Text1").Text(); }
};

TEST(ConventionsTest, ContinueWithAFailingCheckShowsTheErrorAndStoresNothing) {
  ScreenFixture f;
  // Three Backspaces empty the box, which starts as 2.5. The minus passes the key filter, so -1 is
  // refused only by the check when Enter presses Continue.
  f.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
  f.driver.Type("-1").Press(forms::kKeyEnter);  // Enter acts as Continue
  f.driver.Press(forms::kKeyEnter);             // OK on the error box
  f.Run();
  EXPECT_EQ(f.stored, 2.5f);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.BoxText(), "-1") << "the box stays as typed";

  // Here the keys run out while the message is open, so its text and buttons can be looked for on
  // the display; the first half has already closed it.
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

TEST(ConventionsTest, ContinueStoresAndGoesOnAndTheNextScreenLoadsTheStoredValue) {
  ScreenFixture f;
  f.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
  f.driver.Type("7.25").Press(forms::kKeyEnter);
  f.Run();
  // 7.25 is exact in a float, so it can be compared directly; the box text comes from the screen
  // loaded after Continue.
  EXPECT_EQ(f.stored, 7.25f);
  EXPECT_EQ(f.log, std::vector<std::string>{"next"});
  EXPECT_EQ(f.BoxText(), "7.25");
}

TEST(ConventionsTest, MainMenuAsksOnAFailureAndNoKeepsTheBoxYesLeavesUnstored) {
  for (bool yes : {false, true}) {
    ScreenFixture f;
    f.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
    f.driver.Type("0").Press(forms::kKeyEsc);  // Esc acts as Main Menu
    // Alt+Y answers Yes and Esc answers No. Both leave stored alone: the rules set no
    // leaveUnstored, so Yes goes through menu without a store.
    f.driver.Press(yes ? forms::AltKey('y') : forms::NamedKey(forms::kKeyEsc));
    f.Run();
    EXPECT_EQ(f.stored, 2.5f) << yes;
    if (yes) {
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

TEST(ConventionsTest, AValueThatCannotBeStoredIsRefusedAndTheScreenStays) {
  ScreenFixture f;
  f.driver.Press(forms::kKeyBackspace).Press(forms::kKeyBackspace).Press(forms::kKeyBackspace);
  f.driver.Type("1").Press(forms::kKeyEnd);
  // A 1 and forty nines is about 2e40, above the float limit of about 3.4e38. It is greater than
  // zero, so the check passes and the refusal comes from checkedStore.
  for (int i = 0; i < 40; ++i) f.driver.Type("9");  // beyond the float range
  f.driver.Press(forms::kKeyEnter);
  f.Run();  // the input ends while the refusal is shown
  EXPECT_EQ(f.stored, 2.5f);
  EXPECT_TRUE(f.log.empty());
  EXPECT_TRUE(f.driver.Shows("This Number is too Large to be Stored,"));
}

TEST(ConventionsTest, UndoPutsTheStoredValueBackAndStoresNothing) {
  ScreenFixture f;
  f.driver.Type("9").Alt('u');
  f.Run();
  EXPECT_EQ(f.BoxText(), "2.5");
  EXPECT_EQ(f.stored, 2.5f);
}

TEST(ConventionsTest, BindingsFillAndStoreATableOfBoxesAllOrNothing) {
  BoxFixture f;
  float ratio = 1.234f, zero = 0;
  int16_t count = 4;
  std::vector<BoxBinding> boxes = {{"Text1", -1, &ratio, DisplayForm::kFixed2},
                                   {"Title", -1, &count, DisplayForm::kGeneral},
                                   {"Filename", -1, &zero, DisplayForm::kGeneral}};
  ShowBindings(*f.window, boxes);
  EXPECT_EQ((*f.window)("Text1").Text(), "1.23");
  EXPECT_EQ((*f.window)("Title").Text(), "4");
  EXPECT_EQ((*f.window)("Filename").Text(), "") << "a stored 0 leaves the box empty on Load";
  ShowBindings(*f.window, boxes, false);
  EXPECT_EQ((*f.window)("Filename").Text(), "0") << "Undo shows it";

  (*f.window)("Title").SetText("40000");
  (*f.window)("Filename").SetText("3");
  // Filename's 3 would fit, and Text1 was converted already, but 40000 does not fit an int16_t and
  // the first loop returns before the writing one starts.
  EXPECT_EQ(StoreBindings(*f.window, boxes), kOutOfRangeMessage);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(zero, 0) << "nothing is stored when one box does not fit";
  (*f.window)("Title").SetText("7");
  // Text1 still matches what ShowBindings put there, so the full 1.234f goes back; the other texts
  // were set by code and differ from their tags, so they are parsed.
  EXPECT_EQ(StoreBindings(*f.window, boxes), "");
  EXPECT_EQ(ratio, 1.234f) << "the untouched box keeps its value";
  EXPECT_EQ(count, 7);
  EXPECT_EQ(zero, 3);
}

TEST(ConventionsTest, FirstAndLastFailure) {
  std::vector<Check> checks = {
      {[] { return false; }, "one"}, {[] { return true; }, "two"}, {[] { return true; }, "three"}};
  // FirstFailure stops at two without running the third check; LastFailure runs all three and
  // keeps the newest message.
  EXPECT_EQ(FirstFailure(checks), "two");
  EXPECT_EQ(LastFailure(checks), "three");
  EXPECT_EQ(FirstFailure({{[] { return false; }, "one"}}), "");
}

TEST(ConventionsTest, StandardButtonsAndLabelsHaveTheirDesign) {
  // Name and width come from the default arguments. The click wiring finds a button by its name,
  // so a changed default must match ButtonNames.
  forms::ControlDesign b = MainMenuButton(14, 22);
  EXPECT_EQ(b.name, "Command2");
  EXPECT_EQ(b.caption, "&Main Menu");
  EXPECT_EQ(b.width, 13);
  EXPECT_TRUE(b.isCancel);
  EXPECT_TRUE(ContinueButton(1, 1).isDefault);
  EXPECT_EQ(CancelLButton(1, 1).caption, "Cance&L");
  EXPECT_EQ(ItemLetter("Label8", 2, 2, "A.").bg, forms::Colour::kBlue);
  EXPECT_EQ(RowNumber("Label9", 4, 0, 15).align, forms::Align::kRight);
  EXPECT_EQ(MenuName(1), "Remamenu");
  EXPECT_EQ(MenuName(0), "Mainmenu");
  EXPECT_EQ(Lines("a", "b"), "a\rb");
  EXPECT_EQ(Lines("a", "b", "c"), "a\rb\rc");
}

}  // namespace
}  // namespace screens
