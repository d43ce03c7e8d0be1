// The help key on VARDELO's screens: every box, option and button of every
// screen has an entry, and F1 shows it and leaves the screen as it was.

#include "screens/help_provider.h"

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/value_home.h"
#include "forms/control_kinds.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

// The selection of a focused text box; none for the other kinds.
int SelStart(const forms::Control* c) {
  const auto* box = dynamic_cast<const forms::TextBoxControl*>(c);
  return box ? box->SelStart() : 0;
}
int SelLength(const forms::Control* c) {
  const auto* box = dynamic_cast<const forms::TextBoxControl*>(c);
  return box ? box->SelLength() : 0;
}

bool NeedsHelp(forms::ControlKind kind) {
  return kind != forms::ControlKind::kLabel && kind != forms::ControlKind::kFrame;
}

class HelpTest : public VardeloFixture {
 protected:
  // A problem with materials, layers and print times, so that every screen
  // shows all of its boxes.
  void LoadTestCell() {
    ASSERT_TRUE(data::ReadDataText(pd(), ExampleFile("TESTCELA.KVI")).ok());
    for (const char* database : {"Maproper.dat", "FDESICAT.DAT", "EVAPRECI.DAT"})
      Copy(database, database);
  }
};

TEST_F(HelpTest, EveryBoxOptionAndButtonOfEveryScreenHasAnEntry) {
  const std::vector<std::string> names = app().Registered();
  ASSERT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    Fresh();
    LoadTestCell();
    pd().CurrentItem = 1;
    app().Start(name);
    forms::Window* w = app().Find(name);
    ASSERT_NE(w, nullptr) << name << " did not open";
    for (const auto& c : w->Controls()) {
      if (!NeedsHelp(c->Kind())) continue;
      const HelpEntry* entry = HelpFor(*w, *c);
      EXPECT_NE(entry, nullptr) << name << " " << c->Name() << "(" << c->Index() << ") \""
                                << c->Caption() << "\" has no help";
      if (entry) {
        EXPECT_FALSE(entry->title.empty());
        EXPECT_FALSE(entry->text.empty());
      }
    }
  }
}

struct HelpCase {
  const char* screen;
  std::vector<forms::Key> keys;  // to the control asked about, and some typing in it
  const char* title;
};

// Where the user works: the cursor, the focused control and its text and selection.
struct WorkingState {
  bool cursorVisible;
  int cursorRow, cursorCol;
  std::string name;
  int index;
  std::string text;
  int selStart, selLength;
  bool operator==(const WorkingState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WorkingState& s) {
  return out << s.name << "(" << s.index << ") \"" << s.text << "\" sel " << s.selStart << "+"
             << s.selLength << " cursor " << s.cursorVisible << " " << s.cursorRow << ","
             << s.cursorCol;
}

TEST_F(HelpTest, F1ShowsTheEntryOfTheControlAndLeavesTheScreenAsItWas) {
  const forms::Key tab = forms::NamedKey(forms::kKeyTab);
  const forms::Key down = forms::NamedKey(forms::kKeyDown);
  const forms::Key left = forms::NamedKey(forms::kKeyLeft);
  const std::vector<HelpCase> cases = {
      {"Maproper", {tab, forms::KeyForChar('7'), left}, "Specific Gravity of Solids"},
      {"Mainmenu", {down, down}, "Number and Properties of Materials"},
      {"Properti", {tab, tab, forms::KeyForChar('3')}, "Permeability"},
      {"Openfile", {}, "File Name"},
      {"Propload", {down}, "Material Database"},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.screen);
    WorkingState without{}, with{};
    for (bool help : {false, true}) {
      Fresh();
      LoadTestCell();
      pd().CurrentItem = 1;
      for (const forms::Key& k : c.keys) driver().Press(k);
      if (help) driver().Press(forms::kHelpKey).Press(forms::kKeyDown).Press(forms::kKeyEsc);
      Run(c.screen);
      ASSERT_EQ(Active(), c.screen);
      const forms::Control* f = Win().Focused();
      ASSERT_NE(f, nullptr);
      const forms::ScreenBuffer& s = driver().Screen();
      WorkingState state{s.CursorVisible(), s.CursorRow(), s.CursorCol(), f->Name(),
                         f->Index(),        f->Text(),     SelStart(f),   SelLength(f)};
      (help ? with : without) = state;
    }
    EXPECT_EQ(with, without);
    // The help was shown over the screen, and the screen came back as it was before it.
    const std::vector<std::string>& shown = driver().Shown();
    const std::string title = std::string(" ") + c.title + " ";
    auto first = std::find_if(shown.begin(), shown.end(),
                              [&](const std::string& s) { return s.find(title) != s.npos; });
    ASSERT_NE(first, shown.end());
    ASSERT_NE(first, shown.begin());
    EXPECT_EQ(shown.back(), *(first - 1));
  }
}

TEST_F(HelpTest, F1InTheEraseQuestionExplainsTheAnswerAndTheQuestionGoesOn) {
  pd().NumFillMaterials = 2;
  pd().Material[1][1] = 10;
  pd().Material[2][1] = 20;
  driver().Press(forms::kKeyTab).Type("1").Press(forms::kKeyEnter);  // one fill material fewer
  driver().Press(forms::kHelpKey).Press(forms::kKeyEsc);
  driver().Type("20").Press(forms::kKeyEnter);
  Run("NTMaterial");
  EXPECT_TRUE(driver().EverShowed(" Answer "));
  EXPECT_EQ(pd().NumFillMaterials, 1);
  EXPECT_EQ(pd().Material[1][1], 10);
  EXPECT_EQ(pd().Material[2][1], 0);
}

// Every value that only the save checks says so in its help, in the words of the save's
// rule; its neighbours, which a screen checks, do not.
TEST_F(HelpTest, F1OnABoxOnlyTheSaveChecksSaysTheSaveWillNeedIt) {
  struct Case {
    std::string screen, box;
    int element;
    const char* rule;  // "" for a box a screen checks
  };
  std::vector<Case> cases = {{"Maproper", "Text2", -1, ""},
                             {"Properti", "Text1", 1, ""},
                             {"Properti", "Text2", 0, ""},
                             {"Fdrfill2", "Text3", -1, ""}};
  for (const data::UncheckedRule& r : data::RulesNoScreenChecks())
    cases.push_back({r.screen, r.box, r.element, r.rule});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen + " " + c.box + "(" + std::to_string(c.element) + ")");
    Fresh();
    LoadTestCell();
    pd().CurrentItem = 1;
    pd().SecondaryCompression = 1;  // Ca/Cc and Cr/Cc take values
    app().Start(c.screen);
    ASSERT_EQ(Active(), c.screen);
    forms::Control& box = Win()(c.box, c.element < 0 ? -1 : c.element);
    ASSERT_TRUE(Win().Missing().empty());
    Win().TabTo(box);
    ASSERT_EQ(Win().Focused(), &box);
    const std::string note = SaveNeedsNote(Win(), box);
    driver().Press(forms::kHelpKey).Press(forms::kKeyEsc);
    while (app().Step()) {
    }
    if (*c.rule == '\0') {
      EXPECT_EQ(note, "");
      EXPECT_FALSE(driver().EverShowed("the save will need it"));
      continue;
    }
    EXPECT_EQ(note, "The screen takes any value here; the save will need it: " +
                        std::string(c.rule) + ".");
    // The help window shows the note under the entry (its words wrapped to the window).
    EXPECT_TRUE(driver().EverShowed("the save will need it")) << driver().Shown().back();
    EXPECT_EQ(Active(), c.screen);
  }
}

TEST_F(HelpTest, F1WhereTheTableHasNoEntryShowsTheKeys) {
  // A window the help table does not know, as a later part of VARDELO might add.
  app().Register("Unknown", [](forms::Application&) {
    return std::make_unique<forms::Window>(forms::WindowDesign{
        "Unknown", "Unknown", 2, 2, 10, 40, {forms::TextBox("Text1", 2, 2, 3, 12)}});
  });
  driver().Press(forms::kHelpKey);
  Run("Unknown");
  EXPECT_TRUE(driver().EverShowed(" Keys "));
  EXPECT_TRUE(driver().EverShowed("F1 on a box"));
}

}  // namespace
}  // namespace screens
