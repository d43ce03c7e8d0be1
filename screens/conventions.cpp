/*
 * Converts between stored numbers and the text of screen boxes, and wires the standard buttons to
 * checks, stores and navigation. ShowValue puts rounded text in the box and the full double in the
 * control's tag; BoxValue returns that double until the text has been changed, and parses the text
 * after that. Checks and stores both read boxes through BoxValue, so they see the same number. Key
 * filtering spans two events that share a string owned by the caller: key down decides, key up
 * puts the old text back.
 */
#include "screens/conventions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/number_text.h"

namespace screens {
namespace {

// What ShowValue put into a box (kept in the control's tag), and whether the
// user has changed the text since.
struct FilledFrom {
  double value;
  std::string text;
  bool edited = false;
};

// The largest double has 309 digits before the point in 'f' form; with sign, point and the 42
// decimals Rounded asks for at two decimals, that makes 353 characters.
std::string Printf(double value, int precision, char conversion) {
  char format[8] = {'%', '.', '*', conversion, 0};
  char buf[512];
  std::snprintf(buf, sizeof buf, format, precision, value);
  return buf;
}

// Rounds as the displays always have: to the nearest, a half away from zero.
// printf breaks exact ties (0.125 to two decimals) to even, so a value that
// lies exactly halfway is first moved one unit of its last place outwards.
// Printed with many digits, glibc shows a double's exact expansion, which is
// what tells a tie.
std::string Rounded(double value, int precision, char conversion) {
  if (std::isfinite(value) && value != 0) {
    std::string exact = Printf(value, precision + 40, conversion);
    size_t point = exact.find('.');
    size_t end = conversion == 'f' ? exact.size() : exact.find_first_of("eE");
    if (point != std::string::npos && end != std::string::npos) {
      // rest holds the digits that rounding drops, without the exponent. 0.125 to two decimals
      // leaves 5 and then zeros, a tie, and becomes 0.13. The neighbours of 0.125 are about 1e-17
      // away, so forty extra digits show that they are no tie.
      std::string rest = exact.substr(point + 1 + precision, end - (point + 1 + precision));
      if (!rest.empty() && rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos)
        value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    }
  }
  return Printf(value, precision, conversion);
}

// "-0.00" says the value is below zero where it rounds to zero: shown without the sign.
std::string DropNegativeZero(std::string s) {
  // With no exponent e is npos, and so is the search for a nonzero digit in -0.00, so the sign
  // goes. In E form only digits before the E count: -1.000E-07 keeps its sign.
  size_t e = s.find_first_of("eE");
  if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") >= e) s.erase(0, 1);
  return s;
}

void TrimZeros(std::string& s) {
  if (s.find('.') == std::string::npos) return;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
}

std::string General(double value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return Printf(value, 0, 'f');
  // Seven significant digits; the decimal exponent is the one after rounding.
  std::string e = Rounded(value, 6, 'E');
  size_t at = e.find('E');
  int exponent = std::atoi(e.c_str() + at + 1);
  // Exponents from -4 to 6 are shown plainly. 9999999.6 rounds to 1.000000E+07, so its exponent is
  // 7 and it is shown as 1E+07, not as the eight digits 10000000.
  if (exponent < -4 || exponent >= 7) {
    std::string mantissa = e.substr(0, at), digits = e.substr(at + 2);
    TrimZeros(mantissa);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    return mantissa + "E" + e[at + 1] + digits;
  }
  // The decimals are chosen to leave seven significant digits: 1.2345678 has exponent 0 and gets
  // six, 1.234568; 0.125 has exponent -1 and gets seven, 0.1250000, trimmed to 0.125.
  std::string s = Rounded(value, std::max(0, 6 - exponent), 'f');
  TrimZeros(s);
  return DropNegativeZero(s);
}

}  // namespace

bool IsNumericKeyCode(int code) {
  return std::find(NumericKeyCodes.begin(), NumericKeyCodes.end(), code) != NumericKeyCodes.end();
}

void FilterNumericKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText) {
  keyRestoreText = IsNumericKeyCode(keyCode) ? std::string(kNoError) : textBefore;
}

void FilterTitleKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText) {
  keyRestoreText = keyCode == 39 ? textBefore : std::string(kNoError);
}

void FilterFileNameKey(int keyCode, const std::string& textBefore, std::string& keyRestoreText) {
  bool rejected = keyCode == 42 || keyCode == 63 || keyCode == 58 || keyCode == 32;
  keyRestoreText = rejected ? textBefore : std::string(kNoError);
}

void RestoreRejectedKey(forms::Control& box, const std::string& keyRestoreText) {
  if (keyRestoreText != kNoError) box.SetText(keyRestoreText);
}

// The handlers keep a pointer to keyRestoreText, so the string must live as long as the window can
// receive keys. Several boxes may share one string, since each key down sets it anew.
void AttachKeyFilter(forms::Window& window, const std::string& name, std::string& keyRestoreText,
                     KeyFilter filter) {
  std::string* krt = &keyRestoreText;
  window.OnKeyDown(name, [krt, filter](forms::Control& box, forms::KeyArgs& key) {
    switch (filter) {
      case KeyFilter::kNumeric:
        FilterNumericKey(key.code, box.Text(), *krt);
        break;
      case KeyFilter::kTitle:
        FilterTitleKey(key.code, box.Text(), *krt);
        break;
      case KeyFilter::kFileName:
        FilterFileNameKey(key.code, box.Text(), *krt);
        break;
    }
    return forms::Next::Stay();
  });
  AttachKeyRestore(window, name, keyRestoreText);
}

void AttachKeyRestore(forms::Window& window, const std::string& name,
                      const std::string& keyRestoreText) {
  const std::string* krt = &keyRestoreText;
  window.OnKeyUp(name, [krt](forms::Control& box, forms::KeyArgs&) {
    RestoreRejectedKey(box, *krt);
    // This must follow the restore: compared earlier, the refused character would mark the box as
    // edited and the unrounded value behind it would be lost.
    NoteUserEdit(box);
    return forms::Next::Stay();
  });
}

std::string FormatNumber(double value, DisplayForm form) {
  switch (form) {
    case DisplayForm::kGeneral:
      return General(value);
    case DisplayForm::kFixed2:
      return DropNegativeZero(Rounded(value, 2, 'f'));
    case DisplayForm::kScientific:
      return DropNegativeZero(Rounded(value, 3, 'E'));
  }
  return {};
}

double TextToNumber(std::string_view text) { return data::LeadingNumber(text); }

// Infinity equals its own floor, so it has to be ruled out separately.
bool IsWholeNumber(double value) { return std::isfinite(value) && value == std::floor(value); }

void ShowValue(forms::Control& box, double value, DisplayForm form) {
  std::string text = FormatNumber(value, form);
  box.SetText(text);
  box.Tag() = FilledFrom{value, std::move(text)};
}

void ShowValueUnlessZero(forms::Control& box, double value, DisplayForm form) {
  if (value != 0) {
    ShowValue(box, value, form);
    return;
  }
  box.SetText("");
  box.Tag() = FilledFrom{0.0, ""};
}

void NoteUserEdit(forms::Control& box) {
  // The mark is not taken back here. If 1.234 is shown as 1.23 and the user deletes the 3 and
  // types it again, the text matches but the box now means 1.23. A box without this tag is left
  // alone.
  if (auto* filled = std::any_cast<FilledFrom>(&box.Tag()); filled && filled->text != box.Text())
    filled->edited = true;
}

double BoxValue(const forms::Control& box) {
  std::string text = box.Text();
  const auto* filled = std::any_cast<FilledFrom>(&box.Tag());
  // Comparing the text as well covers a SetText from code, with no key event to set edited.
  if (filled && !filled->edited && filled->text == text) return filled->value;
  return TextToNumber(text);
}

bool StoreBox(const forms::Control& box, float& target) {
  return data::StoreSingle(BoxValue(box), target);
}

bool StoreBox(const forms::Control& box, int16_t& target) {
  return data::StoreInteger(BoxValue(box), target);
}

std::string IntegerRangeCheck(const forms::Control& box) {
  // Storing into a throwaway makes the check accept exactly what StoreBox will accept later.
  int16_t probe = 0;
  return data::StoreInteger(BoxValue(box), probe) ? std::string() : std::string(kOutOfRangeMessage);
}

std::string SingleRangeCheck(const forms::Control& box) {
  float probe = 0;
  return data::StoreSingle(BoxValue(box), probe) ? std::string() : std::string(kOutOfRangeMessage);
}

// Gives rules the number a float field will hold, not the one typed: 0.1 becomes about
// 0.1000000015, so a limit is tested on the stored value. A number that does not fit is passed on
// as typed.
double StoredValue(const forms::Control& box) {
  const double typed = BoxValue(box);
  float stored = 0;
  return data::StoreSingle(typed, stored) ? stored : typed;
}

std::string CountCapacityCheck(const forms::Control& box, int capacity, std::string_view quantity) {
  // The range comes first, so the store below cannot fail. A negative count passes this check;
  // StoreCount turns it into 0.
  if (std::string range = IntegerRangeCheck(box); !range.empty()) return range;
  int16_t count = 0;
  data::StoreInteger(BoxValue(box), count);
  if (count <= capacity) return {};
  return Lines("The Total Number of " + std::string(quantity),
               "can't be Greater than " + std::to_string(capacity) + ".");
}

void StoreCount(const forms::Control& box, int16_t& target) {
  int16_t count = 0;
  // A refused value leaves target as it was; a negative one such as -3 is stored as 0.
  if (!StoreBox(box, count)) return;
  target = count < 0 ? int16_t{0} : count;
}

void ShowBindings(forms::Window& window, const std::vector<BoxBinding>& boxes, bool emptyWhenZero) {
  for (const BoxBinding& b : boxes) {
    double value = std::visit([](auto* v) { return v ? static_cast<double>(*v) : 0.0; }, b.value);
    forms::Control& box = window(b.box, b.index);
    if (emptyWhenZero)
      ShowValueUnlessZero(box, value, b.form);
    else
      ShowValue(box, value, b.form);
  }
}

std::string StoreBindings(forms::Window& window, const std::vector<BoxBinding>& boxes) {
  // Every value is converted first, so a refusal leaves the problem untouched.
  std::vector<std::variant<float, int16_t>> converted;
  for (const BoxBinding& b : boxes) {
    const forms::Control& box = window(b.box, b.index);
    // The pointer type alone decides, null or not, so converted gets one entry per box, of the
    // type that std::get asks for in the second loop.
    if (std::holds_alternative<float*>(b.value)) {
      float f = 0;
      if (!StoreBox(box, f)) return std::string(kOutOfRangeMessage);
      converted.emplace_back(f);
    } else {
      int16_t i = 0;
      if (!StoreBox(box, i)) return std::string(kOutOfRangeMessage);
      converted.emplace_back(i);
    }
  }
  for (size_t k = 0; k < boxes.size(); ++k) {
    if (auto* f = std::get_if<float*>(&boxes[k].value); f && *f)
      **f = std::get<float>(converted[k]);
    if (auto* i = std::get_if<int16_t*>(&boxes[k].value); i && *i)
      **i = std::get<int16_t>(converted[k]);
  }
  return {};
}

Check::Check(std::function<bool()> fails, std::string message)
    : failure_([fails = std::move(fails), message = std::move(message)] {
        return fails && fails() ? message : std::string();
      }) {}

Check::Check(std::function<std::string()> failure) : failure_(std::move(failure)) {}

std::string Check::Failure() const { return failure_ ? failure_() : std::string(); }

std::string FirstFailure(const std::vector<Check>& checks) {
  for (const Check& c : checks)
    if (std::string m = c.Failure(); !m.empty()) return m;
  return {};
}

std::string LastFailure(const std::vector<Check>& checks) {
  std::string message;
  for (const Check& c : checks)
    if (std::string m = c.Failure(); !m.empty()) message = std::move(m);
  return message;
}

// The rule goes before the range check: when a number is too large for a float and also breaks the
// rule, FirstFailure gives the rule's message and LastFailure the range message. The window is
// kept by pointer and must outlive the checks; rule must not be empty, as it is called without a
// test.
void AddSingleBoxChecks(std::vector<Check>& checks, forms::Window& window, std::string name,
                        int index, std::function<bool(double)> rule, std::string message) {
  forms::Window* w = &window;
  checks.emplace_back(
      [w, name, index, rule = std::move(rule)] { return !rule(StoredValue((*w)(name, index))); },
      std::move(message));
  checks.emplace_back([w, name, index] { return SingleRangeCheck((*w)(name, index)); });
}

std::string Lines(std::string_view first, std::string_view second, std::string_view third) {
  std::string s(first);
  s += '\r';
  s += second;
  if (!third.empty()) {
    s += '\r';
    s += third;
  }
  return s;
}

void ShowError(forms::Application& app, const std::string& message) {
  app.MessageBox(message, forms::MsgButtons::kOk, std::string(kErrorTitle));
}

bool AskExitAnyway(forms::Application& app, const std::string& message) {
  std::string text = message + '\r' + std::string(kExitQuestion);
  return app.MessageBox(text, forms::MsgButtons::kYesNo, std::string(kErrorTitle)) ==
         forms::MsgResult::kYes;
}

std::string MenuName(int16_t restartMode) { return restartMode == 1 ? "Remamenu" : "Mainmenu"; }

// Default() ties the button to Enter, and Cancel() on some buttons below ties them to Esc; the
// letter after & is pressed with Alt.
forms::ControlDesign ContinueButton(int row, int col, std::string name) {
  return forms::Button(std::move(name), row, col, 3, 12, "&Continue").Default();
}
forms::ControlDesign MainMenuButton(int row, int col, int width, std::string name) {
  return forms::Button(std::move(name), row, col, 3, width, "&Main Menu").Cancel();
}
forms::ControlDesign UndoButton(int row, int col, std::string name) {
  return forms::Button(std::move(name), row, col, 3, 12, "&Undo");
}
forms::ControlDesign DatabaseButton(int row, int col, std::string name) {
  return forms::Button(std::move(name), row, col, 3, 12, "&Database");
}
forms::ControlDesign CancelLButton(int row, int col, std::string name) {
  return forms::Button(std::move(name), row, col, 3, 12, "Cance&L").Cancel();
}
forms::ControlDesign ItemLetter(std::string name, int row, int col, std::string letter) {
  return forms::Label(std::move(name), row, col, 1, 3, std::move(letter)).Blue();
}
forms::ControlDesign ValueBox(std::string name, int row, int col, int width) {
  return forms::TextBox(std::move(name), row, col, 3, width);
}
// Cells of one table share a name and differ by index, the pair by which window(name, index) finds
// them.
forms::ControlDesign TableCell(std::string name, int index, int row, int col) {
  return forms::TextBox(std::move(name), row, col, 1, 11).Element(index);
}
forms::ControlDesign Heading(std::string name, int row, int col, std::string text) {
  return forms::Label(std::move(name), row, col, 1, 11, std::move(text)).Blue().Centred();
}
forms::ControlDesign RowNumber(std::string name, int row, int col, int number) {
  return forms::Label(std::move(name), row, col, 1, 3, std::to_string(number))
      .Blue()
      .RightAligned();
}

namespace {

// Runs the screen's stores; false (after the "ERROR!!" box) when one refused.
bool Store(const ScreenRules& r, forms::Application& app) {
  // store has already run when checkedStore refuses, so its writes remain; values that can be
  // refused belong in checkedStore.
  if (r.store) r.store();
  if (!r.checkedStore) return true;
  std::string refusal = r.checkedStore();
  if (refusal.empty()) return true;
  ShowError(app, refusal);
  return false;
}

}  // namespace

void WireStandardButtons(forms::Application& app, forms::Window& window, ScreenRules rules,
                         const ButtonNames& names) {
  // The click handlers outlive this call, so they share one copy of the rules. app is kept by
  // pointer and must outlive the window.
  auto r = std::make_shared<ScreenRules>(std::move(rules));
  forms::Application* a = &app;
  auto noFailure = [](const std::function<std::string()>& checks) {
    return checks ? checks() : std::string();
  };
  window.OnClick(names.continueButton, [r, a, noFailure](forms::Control&) {
    std::string failure = noFailure(r->checks);
    if (!failure.empty()) {
      ShowError(*a, failure);
      return forms::Next::Stay();
    }
    if (!Store(*r, *a)) return forms::Next::Stay();
    return r->next ? r->next() : forms::Next::Stay();
  });
  window.OnClick(names.mainMenu, [r, a, noFailure](forms::Control&) {
    // menuChecks replaces checks when set; it does not add to them.
    std::string failure = noFailure(r->menuChecks ? r->menuChecks : r->checks);
    if (!failure.empty()) {
      if (!AskExitAnyway(*a, failure)) return forms::Next::Stay();
      // Leaving after a failure stores nothing; leaveUnstored is optional and menu takes its
      // place.
      auto& leave = r->leaveUnstored ? r->leaveUnstored : r->menu;
      return leave ? leave() : forms::Next::Stay();
    }
    if (!Store(*r, *a)) return forms::Next::Stay();
    return r->menu ? r->menu() : forms::Next::Stay();
  });
  window.OnClick(names.undo, [r](forms::Control&) {
    if (r->undo) r->undo();
    return forms::Next::Stay();
  });
  // Tested at wiring time and not at the click: without a database rule no handler is attached.
  if (r->database) {
    window.OnClick(names.database, [r](forms::Control&) { return r->database(); });
  }
}

}  // namespace screens
