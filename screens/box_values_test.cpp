/*
 * Checks that a filled box gives back its full stored value until it is edited, and that INTEGER
 * stores round and refuse correctly. Keys go through BoxFixture's virtual driver and key filter,
 * so the edited mark is set as it is for a user; the integer cases set the text directly.
 */
#include "screens/box_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/control_kinds.h"
#include "screens/boxes_test_support.h"

namespace screens {
namespace {

using forms::Key;
using forms::KeyForChar;
using forms::NamedKey;

TEST(BoxValuesTest, ABoxFilledFromAStoredValueStoresItUnchangedUntilTheUserEditsIt) {
  const float voidRatio = 1.234f, rainfall = 0.125f, permeability = 1.23456e-7f;
  struct Case {
    const char* what;
    float stored;
    DisplayForm form;
    std::vector<Key> keys;  // typed into the box before the store
    float expected;
  };
  // The last case shows that the mark outlives the text: Backspace leaves 1.2 and marks the box,
  // then 3 makes it 1.23 again, yet the store gives the parsed 1.23 and not 1.234.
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
    // A fresh window for each case, so no text or edited mark carries over from the one before.
    BoxFixture f;
    forms::TextBoxControl& box = f.window->Get<forms::TextBoxControl>("Text1");
    ShowValue(box, c.stored, c.form);
    box.SetCursor(static_cast<int>(box.Text().size()));  // where Load leaves it
    f.Typed("Text1", c.keys);
    // No case expects -1, so a store that left the target alone would show.
    float target = -1;
    ASSERT_TRUE(StoreBox(box, target)) << c.what;
    EXPECT_EQ(target, c.expected) << c.what << " (box shows " << box.Text() << ")";
  }
  BoxFixture f;
  forms::Control& box = (*f.window)("Text1");
  ShowValue(box, voidRatio, DisplayForm::kFixed2);
  EXPECT_EQ(box.Text(), "1.23") << "the display stays as it is";
  f.Typed("Text1", {NamedKey(forms::kKeyBackspace)});
  // The Backspace above marked the old record as edited; unless the refill replaced that record,
  // the store would give 1.23.
  ShowValue(box, voidRatio, DisplayForm::kFixed2);  // Undo fills it again
  float target = 0;
  StoreBox(box, target);
  EXPECT_EQ(target, voidRatio);
  ShowValueUnlessZero(box, 0, DisplayForm::kGeneral);
  EXPECT_EQ(box.Text(), "");
}

TEST(BoxValuesTest, IntegersAreRoundedHalfToEvenAndRefusedOutsideTheirRange) {
  BoxFixture f;
  forms::Control& box = (*f.window)("Text1");
  struct Case {
    const char* text;
    bool fits;
    int16_t value;
  };
  // Half to even takes 2.5 down to 2 and 3.5 up to 4. For 40000 the expected 7 is the target's
  // starting value, which a refused store must leave alone. An empty box counts as 0.
  const Case cases[] = {{"2.5", true, 2},       {"3.5", true, 4},    {"-2", true, -2},
                        {"32767", true, 32767}, {"40000", false, 7}, {"", true, 0}};
  for (const Case& c : cases) {
    box.SetText(c.text);
    int16_t target = 7;
    EXPECT_EQ(StoreBox(box, target), c.fits) << c.text;
    EXPECT_EQ(target, c.value) << c.text;
    EXPECT_EQ(IntegerRangeCheck(box).empty(), c.fits) << c.text;
  }
}

}  // namespace
}  // namespace screens
