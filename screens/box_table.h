#pragma once
// A data-entry screen's table of boxes: each box's control, the field of
// ProblemData it shows and stores and its display form, then the screen's
// checks in their stated order, each naming its box. Load, Undo, the checks,
// the Main Menu rule and the store all come from the table, so a screen
// stores all or nothing and every check looks at the value as it will be
// stored (a SINGLE: a number too small for one is the 0 it becomes).
//
//   auto table = std::make_shared<BoxTable>(*w, std::vector<Box>{
//       {"Text1", &pd.DesiccationLimit}, {"Text2", &pd.ShrinkageLimit}});
//   table->RequireThenFits("Text1", Positive, Lines("The Desication Limit ...", "must be ..."));
//   ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText, {Fill::kEmptyIfZero});
//   rules.next = [] { return Next::Show("Anpreeva"); };    // where the buttons lead
//   WireStandardButtons(ctx.app, *w, std::move(rules));

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "forms/window.h"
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

// Where a box's value lives: a SINGLE, an INTEGER (rounded half to even) or a count.
using Field = std::variant<float*, int16_t*, Count>;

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

  // Check `box`: fails with `message` unless `passes` holds for its value as stored.
  void Require(BoxName box, std::function<bool(double)> passes, std::string message,
               OnMenu onMenu = OnMenu::kFirst);
  // Check that `box`'s value fits its field (the out-of-range message, or a
  // count's capacity message). A box not named here is checked after all
  // the other checks, so that a store never has to refuse.
  void Fits(BoxName box, OnMenu onMenu = OnMenu::kFirst);
  // Require, then Fits: the usual pair of a box with one rule.
  void RequireThenFits(BoxName box, std::function<bool(double)> passes, std::string message,
                       OnMenu onMenu = OnMenu::kFirst);
  // A check the per-box form does not fit (one that looks at two boxes).
  void Add(Check check);
  // Every check, OnMenu::kReplaces: Main Menu keeps the message of the last failure.
  void MenuKeepsLastFailure();

  // The names of the boxes, each once (an array's name once for all its elements).
  std::vector<std::string> Names() const;
  // The checks in their order.
  std::vector<Check> Checks() const;
  // The value of `box` as it will be stored, as the checks see it.
  double Value(const BoxName& box) const;

  // Every box from its stored value, by `fill`, in its own form or in `form`.
  void Show(Fill fill, std::optional<DisplayForm> form = {}) const;
  // Some boxes only.
  void Show(const std::vector<std::string>& names, Fill fill) const;
  // Undo: every box by its own `undo` fill.
  void Undo() const;
  // Every box into its field, all or nothing: nothing is stored when one does not fit.
  bool Store() const;

 private:
  forms::Control& Control(const Box& b) const { return (*window_)(b.name, b.index); }
  const Box* Find(const BoxName& name) const;
  void ShowBox(const Box& b, Fill fill, DisplayForm form) const;

  forms::Window* window_;
  std::vector<Box> boxes_;
  std::vector<Check> checks_;
  std::vector<bool> fitsNamed_;  // per box: its Fits check is in checks_
  bool lastFailure_ = false;
};

}  // namespace screens
