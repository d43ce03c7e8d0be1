#pragma once
// What every data-entry screen shares, written once: the numeric key filter
// and its variants, the display forms of numbers and text to number, boxes
// that remember the value they were filled from, the standard buttons and
// the "ERROR!!" boxes. A screen declares its controls (with the button designs
// below), its checks, its stores and its next screens, and lets
// WireStandardButtons run the Continue / Main Menu / Undo / Database rules:
//
//   auto boxes = [&] { int c = pd.CurrentItem;
//     return std::vector<BoxBinding>{{"Text1", -1, &pd.Material[c][1]},
//                                    {"Text2", -1, &pd.Material[c][2]}}; };
//   AttachKeyFilter(*w, "Text1", pd.KeyRestoreText);   // each numeric box
//   w->OnLoad([&](forms::Window& self) { ShowBindings(self, boxes()); ... });
//   ScreenRules rules;
//   rules.checks = [&] { return FirstFailure({{[&] { return BoxValue(x) <= 0; },
//                                              Lines("The ...", "must be ...")}}); };
//   rules.checkedStore = [&] { return StoreBindings(*win, boxes()); };
//   rules.next = [] { return forms::Next::Show("Properti"); };
//   rules.menu = [&] { return forms::Next::Show(MenuName(pd.RestartMode)); };
//   rules.undo = [&] { ShowBindings(*win, boxes(), false); };
//   WireStandardButtons(app, *w, std::move(rules));

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "forms/application.h"
#include "forms/window.h"

namespace screens {

// The sentinel of KeyRestoreText: the last key was accepted.
inline constexpr std::string_view kNoError = "NO ERROR";

// The key codes a numeric box accepts: Backspace, Shift, Alt, Esc, Page Up,
// Page Down, End, the arrows, Insert/minus, Delete/period, the main-keyboard
// digits and the delete character.
inline constexpr std::array<int, 24> NumericKeyCodes = {
    8, 16, 18, 27, 33, 34, 35, 37, 38, 39, 40, 45, 46, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 127};

bool IsNumericKeyCode(int code);

// Key-down of a numeric box: an accepted code sets keyRestoreText to "NO
// ERROR", any other code to `textBefore` (the box's text before the key).
// The key itself is not suppressed; the key-up takes it back.
void FilterNumericKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText);
// The problem description box: rejects only code 39 (the apostrophe key).
void FilterTitleKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText);
// The file-name box of the file dialog: rejects codes 42, 63, 58 and 32.
void FilterFileNameKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText);
// Key-up: puts the saved text back into `box` unless keyRestoreText is "NO ERROR".
void RestoreRejectedKey(forms::Control& box, const std::string& keyRestoreText);

// Which filter a box carries.
enum class KeyFilter { kNumeric, kTitle, kFileName };
// Gives every element of the box (or array) `name` the key-down filter and
// the key-up restore. `keyRestoreText` must outlive the window.
void AttachKeyFilter(forms::Window& window, const std::string& name, std::string& keyRestoreText,
                     KeyFilter filter = KeyFilter::kNumeric);
// Only the key-up restore (and NoteUserEdit), for boxes whose key-down does
// more before it calls FilterNumericKey itself (the property table's arrows).
void AttachKeyRestore(forms::Window& window, const std::string& name,
                      const std::string& keyRestoreText);

// The three forms a stored number takes in a box.
enum class DisplayForm {
  kGeneral,     // 3, 2.65, -12.5, 0.125; seven significant digits; 1.5E-05, 1.234568E+07
  kFixed2,      // "0.00": 1.50, 0.85
  kScientific,  // "0.000E+00": 1.000E-07, 2.500E+01
};
std::string FormatNumber(double value, DisplayForm form);

// The longest leading part of the text that forms a decimal number; 0 when none.
double TextToNumber(std::string_view text);
// The value equals its integer part.
bool IsWholeNumber(double value);

// Boxes filled from stored values. The display forms round, so reading the
// text back would change a value the user never touched (1.234 shown as
// 1.23). ShowValue remembers the value with the text it put in the box;
// BoxValue gives that value back until the user changes the text (a rejected
// key that leaves no trace is no change), and the typed text's number after.
void ShowValue(forms::Control& box, double value, DisplayForm form);
// As ShowValue, but a value of 0 leaves the box empty (a new problem's boxes).
void ShowValueUnlessZero(forms::Control& box, double value, DisplayForm form);
double BoxValue(const forms::Control& box);
// Called after each key-up of a box (AttachKeyRestore does it): a text that
// differs from the one filled in marks the box as edited by the user, for good.
void NoteUserEdit(forms::Control& box);
// BoxValue stored into a SINGLE or an INTEGER (rounded half to even); false,
// and the target unchanged, when the value does not fit.
bool StoreBox(const forms::Control& box, float& target);
bool StoreBox(const forms::Control& box, int16_t& target);
// The message for a box whose number cannot be stored as an INTEGER; "" when it can.
std::string IntegerRangeCheck(const forms::Control& box);
// The message for a box whose number cannot be stored as a SINGLE (beyond the
// float range, typed as a long run of digits); "" when it can.
std::string SingleRangeCheck(const forms::Control& box);
// A box's number as the SINGLE it would be stored as, for the checks: a number
// too small for one is the 0 it becomes (365.00000001 is 365); a number too
// large for one as typed, and the store refuses it.
double StoredValue(const forms::Control& box);

// Count boxes of a table. The refusal: the range message when the rounded
// value does not fit an INTEGER, "The Total Number of <quantity>" / "can't be
// Greater than <capacity>." when it is above what the table holds; "" when it fits.
std::string CountCapacityCheck(const forms::Control& box, int capacity, std::string_view quantity);
// Stores a count box that passed CountCapacityCheck, rounded half to even. A
// count below zero means none and is stored as 0: a data file cannot hold a
// negative count.
void StoreCount(const forms::Control& box, int16_t& target);

// One box tied to one stored value: how Load and Undo fill it and where a
// store puts it. A screen lists its boxes as a table of these.
struct BoxBinding {
  std::string box;
  int index = -1;  // element of a box array, -1 for a single box
  std::variant<float*, int16_t*> value;
  DisplayForm form = DisplayForm::kGeneral;
};
// Fills each box from its value (ShowValue); with `emptyWhenZero` a stored 0
// leaves the box empty, as Load does on most screens (Undo passes false).
void ShowBindings(forms::Window& window, const std::vector<BoxBinding>& boxes,
                  bool emptyWhenZero = true);
// Stores every box into its value. When one does not fit its type nothing at
// all is stored and the out-of-range message comes back; "" on success.
std::string StoreBindings(forms::Window& window, const std::vector<BoxBinding>& boxes);

// A screen's checks in their order.
class Check {
 public:
  // Fails with `message` when `fails` returns true.
  Check(std::function<bool()> fails, std::string message);
  // A check with more than one way to fail (its rule, or a number too large
  // to store): `failure` gives the message, "" when the check passes.
  explicit Check(std::function<std::string()> failure);
  // The message when the check fails, "" when it passes.
  std::string Failure() const;

 private:
  std::function<std::string()> failure_;
};
// The message of the first failing check ("" when all pass): Continue's rule.
std::string FirstFailure(const std::vector<Check>& checks);
// Every check run, the message of the last failing one kept: the Main Menu
// rule of the screens that say so.
std::string LastFailure(const std::vector<Check>& checks);

// Appends the two checks of box `name` (element `index`, -1 for a single box)
// that stores into a SINGLE: `message` when `rule` fails for the StoredValue,
// then the out-of-range message when the value does not fit a SINGLE, so that
// the boxes are still reported in their order.
void AddSingleBoxChecks(std::vector<Check>& checks, forms::Window& window, std::string name,
                        int index, std::function<bool(double)> rule, std::string message);

// Messages.
inline constexpr std::string_view kErrorTitle = "ERROR!!";
inline constexpr std::string_view kExitQuestion = "Data is incorrect, 'Exit' anyway?.";
inline constexpr std::string_view kOutOfRangeMessage =
    "This Number is too Large to be Stored,\rplease enter a Smaller Value.";
// Two or three message lines joined by carriage returns.
std::string Lines(std::string_view first, std::string_view second, std::string_view third = {});
// The OK box titled "ERROR!!".
void ShowError(forms::Application& app, const std::string& message);
// The exit question: the message, a carriage return, "Data is incorrect,
// 'Exit' anyway?.", Yes and No, titled "ERROR!!". True on Yes.
bool AskExitAnyway(forms::Application& app, const std::string& message);

// The menu Main Menu returns to: "Remamenu" when restartMode is 1, else "Mainmenu".
std::string MenuName(int16_t restartMode);

// The standard controls, sized as every screen has them.
forms::ControlDesign ContinueButton(int row, int col, std::string name = "Command1");
// 13 wide in a row of buttons, 12 in a column.
forms::ControlDesign MainMenuButton(int row, int col, int width = 13,
                                    std::string name = "Command2");
forms::ControlDesign UndoButton(int row, int col, std::string name = "Command3");
forms::ControlDesign DatabaseButton(int row, int col, std::string name = "Command4");
// "Cance&L" of the database screens.
forms::ControlDesign CancelLButton(int row, int col, std::string name = "Command2");
// "A.", "B.": 1 x 3 on blue.
forms::ControlDesign ItemLetter(std::string name, int row, int col, std::string letter);
// A framed value box (3 rows) and an unframed table cell (1 x 11) of an array.
forms::ControlDesign ValueBox(std::string name, int row, int col, int width);
forms::ControlDesign TableCell(std::string name, int index, int row, int col);
// Table heading (1 x 11, centred) and row number (1 x 3, right-aligned), on blue.
forms::ControlDesign Heading(std::string name, int row, int col, std::string text);
forms::ControlDesign RowNumber(std::string name, int row, int col, int number);

// The rules of the standard buttons, given a screen's own parts. Each check
// function returns the failing check's message, "" when all pass.
struct ScreenRules {
  std::function<std::string()> checks;         // Continue: the first failing check
  std::function<std::string()> menuChecks;     // Main Menu; empty: the same as `checks`
  std::function<void()> store;                 // every box into the problem
  std::function<forms::Next()> next;           // after Continue has stored
  std::function<forms::Next()> menu;           // after Main Menu has stored
  std::function<forms::Next()> leaveUnstored;  // after Yes to the exit question; empty: `menu`
  std::function<void()> undo;                  // stored values back into the boxes
  std::function<forms::Next()> database;       // the database screen; empty: no Database button
  // A store that can refuse (StoreBindings): its message is shown in the
  // "ERROR!!" box and the screen stays, nothing stored. Runs after `store`.
  std::function<std::string()> checkedStore;
};

// Names of the buttons the rules go on.
struct ButtonNames {
  std::string continueButton = "Command1";
  std::string mainMenu = "Command2";
  std::string undo = "Command3";
  std::string database = "Command4";
};

// Continue: checks; on a failure the OK box "ERROR!!" and the screen stays,
//   nothing stored; else store (a refused checkedStore stays the same way)
//   and go on to `next`.
// Main Menu: checks; on a failure the exit question (Yes: leave without
//   storing, No: stay as typed); else store and go to `menu`.
// Undo: `undo`, stay. Database: nothing stored, go to `database`.
void WireStandardButtons(forms::Application& app, forms::Window& window, ScreenRules rules,
                         const ButtonNames& names = {});

}  // namespace screens
