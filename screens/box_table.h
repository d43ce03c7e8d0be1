#pragma once
// A data-entry screen's table of boxes: each box's control, the field of
// ProblemData it shows and stores (a number, a count, an option group's code,
// a text) and its display form, then the screen's checks in their stated
// order, each naming its box by the field it stores. Load, Undo, the checks,
// the Main Menu rule and the store all come from the table, so a screen
// stores all or nothing and every check looks at the value as it will be
// stored (a SINGLE: a number too small for one is the 0 it becomes). A
// screen declares its boxes once, in its ScreenDesign (screen_design.h),
// and the table is built from it:
//
//   ScreenDesign DesicationDesign(data::ProblemData& pd) { return {"Desication", ..., {
//       Label("Label1", ...), Stores(ValueBox("Text1", 1, 39, 16), &pd.DesiccationLimit), ...}}; }
//
//   auto table = TableOf(*w, design);
//   table->RequireThenFits(&pd.DesiccationLimit, Positive, Lines("The Desication Limit ...", ...));
//   ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText, {Fill::kEmptyIfZero});
//   rules.next = [] { return Next::Show("Anpreeva"); };    // where the buttons lead
//   WireStandardButtons(ctx.app, *w, std::move(rules));

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "forms/window.h"
#include "screens/key_filter.h"
#include "screens/number_display.h"

namespace screens {

// An INTEGER count: stored rounded (halves to even) plus `offset`, a value
// below zero as none; shown less `offset`. With a `capacity`, a rounded value
// above it does not fit and is refused with `capacityMessage`.
struct Count {
  explicit Count(int16_t* t, int offsetBy = 0) : target(t), offset(offsetBy) {}
  Count(int16_t* t, int most, std::string message)
      : target(t), capacity(most), capacityMessage(std::move(message)) {}

  int16_t* target;
  int offset = 0;
  int capacity = 0;  // 0: none beyond the INTEGER range
  std::string capacityMessage;
};

// An option group: selecting element i stores codes[i].
struct Choice {
  std::variant<float*, int16_t*> target;
  std::vector<double> codes;
  int whenNone = 0;  // the element whose code is stored when, against the design, none is selected
  int loadUnknown = -1;  // the element Load selects for a stored code not in `codes`; -1: none
  int undoUnknown = -1;  // the same for Undo
  // Load selects the stored code only while this holds; empty: always.
  std::function<bool()> loadWhen = {};
};

// A text box: `show` gives the text of the stored value; `store` the value
// of a typed text, or the message that refuses it ("" when it fits).
struct Text {
  std::string* target;
  std::function<std::string(std::string_view stored)> show;
  std::function<std::string(std::string_view typed, std::string& stored)> store;
  KeyFilter filter = KeyFilter::kTitle;
};

// Where a box's value lives: a SINGLE, an INTEGER (rounded half to even), a
// count, the code of an option group or a text.
using Field = std::variant<float*, int16_t*, Count, Choice, Text>;

// How a box is filled from its stored value.
enum class Fill {
  kAlways,       // the value, 0 included
  kEmptyIfZero,  // a stored 0 leaves the box empty
  kKeepIfZero,   // a stored 0 leaves the box as it is
};

// One box of the table.
struct Box {
  std::string name;
  Field field;
  int index = -1;  // element of a box array, -1 for a single box
  DisplayForm form = DisplayForm::kGeneral;
  Fill undo = Fill::kAlways;  // how Undo fills it
};

// A box by name, and element for box arrays.
struct BoxName {
  BoxName(const char* n, int i = -1) : name(n), index(i) {}
  BoxName(std::string n, int i = -1) : name(std::move(n)), index(i) {}
  std::string name;
  int index;
};

// A box of a table, by the field it stores (the way a screen names it, so
// that a box is named once, in the design) or by its name.
struct BoxRef {
  BoxRef(const float* f) : target(f) {}
  BoxRef(const int16_t* i) : target(i) {}
  BoxRef(const std::string* s) : target(s) {}
  BoxRef(const char* n, int i = -1) : name(BoxName(n, i)) {}
  BoxRef(std::string n, int i = -1) : name(BoxName(std::move(n), i)) {}
  BoxRef(BoxName n) : name(std::move(n)) {}
  const void* target = nullptr;
  std::optional<BoxName> name;
};

// How Main Menu takes a check; Continue always stops at the first failure.
enum class OnMenu {
  kFirst,     // as on Continue: once a check of this kind failed, the others are not made
  kReplaces,  // made in every case; its failure replaces an earlier message
  kSkipped,   // not made: Main Menu stores without it
};

// One check: the box it names and its message, "" when it passes.
struct Check {
  BoxName box;
  std::function<std::string()> failure;
  OnMenu onMenu = OnMenu::kFirst;
};

// The outcome of a screen's checks: the message to show, "" when all passed,
// and the first box that failed, where the focus goes afterwards.
struct Failure {
  std::string message;
  std::string box;
  int index = -1;
  bool Failed() const { return !message.empty(); }
};
// Continue's rule: the first failing check.
Failure FirstFailure(const std::vector<Check>& checks);
// Main Menu's rule, by each check's OnMenu.
Failure MenuFailure(const std::vector<Check>& checks);

// Rules the screens share.
bool Positive(double value);
bool NotNegative(double value);
// A whole number greater than 0.
bool PositiveWhole(double value);

class BoxTable {
 public:
  BoxTable(forms::Window& window, std::vector<Box> boxes);
  // The checks and steps refer to the table by address.
  BoxTable(const BoxTable&) = delete;
  BoxTable& operator=(const BoxTable&) = delete;

  // Check `box`: fails with `message` unless `passes` holds for its value as stored.
  // A box the table does not have is recorded in the window's Missing(), so
  // a slip shows when the screen is built.
  void Require(BoxRef box, std::function<bool(double)> passes, std::string message,
               OnMenu onMenu = OnMenu::kFirst);
  // Check that `box`'s value fits its field (the out-of-range message, or a
  // count's capacity message). A box not named here is checked after all
  // the other checks, so that a store never has to refuse.
  void Fits(BoxRef box, OnMenu onMenu = OnMenu::kFirst);
  // Require, then Fits: the usual pair of a box with one rule.
  void RequireThenFits(BoxRef box, std::function<bool(double)> passes, std::string message,
                       OnMenu onMenu = OnMenu::kFirst);
  // A check the per-box form does not fit (one that looks at two boxes).
  void Add(Check check);
  // Every check, OnMenu::kReplaces: Main Menu keeps the message of the last failure.
  void MenuKeepsLastFailure();

  // A step of the store once every box fits, before anything is written:
  // false refuses the store, and it must then have changed nothing.
  void BeforeStore(std::function<bool()> step) { beforeStore_ = std::move(step); }
  // A step of the store after every box is written.
  void AfterStore(std::function<void()> step) { afterStore_ = std::move(step); }

  // The text boxes of the table with their key filters, each name once (an
  // array's name once for all its elements); option groups have none.
  std::vector<std::pair<std::string, KeyFilter>> Filters() const;
  // The checks in their order.
  std::vector<Check> Checks() const;
  // The first number box the user can reach whose text is not one number
  // ("1.41.8", which the conversion would store as 1.41), refused once the
  // checks have passed; no failure while every such text is one number or
  // one the program put there (a display form, "1.000E-05").
  Failure NotOneNumber() const;
  // The value of `box` as it will be stored, as the checks see it (an
  // option group: the selected code).
  double Value(const BoxRef& box) const;
  // The control of `box` (an option group: its element 0).
  forms::Control& ControlOf(const BoxRef& box) const;
  // The name the failures give `box`.
  BoxName NameOf(const BoxRef& box) const;

  // Every box from its stored value, by `fill`, in its own form or in
  // `form`; with `numbers` false the option groups and texts only.
  void Show(Fill fill, std::optional<DisplayForm> form = {}, bool numbers = true) const;
  // Some boxes only.
  void Show(const std::vector<BoxRef>& boxes, Fill fill) const;
  // Undo: every box by its own `undo` fill.
  void Undo() const;
  // Every box into its field, all or nothing: nothing is stored when one
  // does not fit or the step before the store refuses.
  bool Store() const;
  // Every box whose value fits into its field, without the checks or the
  // steps; the others keep what they held, and option groups are not stored.
  // For a program that must end now.
  void StoreWhatFits() const;

 private:
  forms::Control& Control(const Box& b) const { return (*window_)(b.name, b.index); }
  const Box* Find(const BoxRef& box) const;
  // Find, recording a box the table does not have in the window's Missing().
  const Box* Named(const BoxRef& box) const;
  void ShowBox(const Box& b, Fill fill, DisplayForm form, bool undo) const;

  forms::Window* window_;
  std::vector<Box> boxes_;
  std::vector<Check> checks_;
  std::vector<bool> fitsNamed_;  // per box: its Fits check is in checks_
  bool lastFailure_ = false;
  std::function<bool()> beforeStore_;
  std::function<void()> afterStore_;
};

}  // namespace screens
