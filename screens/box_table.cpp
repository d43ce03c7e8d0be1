/*
 * Moves values between a window's boxes and the fields they belong to, and runs the checks in
 * between. Convert turns a box's text or selection into the type of its field without writing it;
 * FitFailure applies the same conversion, so a check refuses what Store could not take. The checks
 * are closures that read the controls when they are called, not when they are added. They hold the
 * table's address and a box or its position in boxes_, which stays fixed after construction.
 * Failures carry a box name so the caller can move the focus there.
 */
#include "screens/box_table.h"

#include <algorithm>
#include <cstdint>

#include "data/number_text.h"
#include "screens/app_context.h"
#include "screens/box_values.h"
#include "screens/help_texts.h"
#include "screens/messages.h"

namespace screens {
namespace {

// A box's value converted for its field; nothing when it does not fit.
using Converted = std::variant<float, int16_t, std::string>;

// The code of the element of the option array of `box` that is selected.
double ChosenCode(const forms::Control& box, const Choice& choice) {
  const int n = static_cast<int>(choice.codes.size());
  int selected = SelectedOption(box.Owner(), box.Name(), n);
  // With nothing selected the group falls back to `whenNone`; if that is no valid element either,
  // the code is 0. For codes {1, 2}, a `whenNone` of 0 gives 1 and a `whenNone` of -1 gives 0.
  if (selected < 0) selected = choice.whenNone;
  return selected >= 0 && selected < n ? choice.codes[selected] : 0;
}

// The alternative returned has to match the field: float for a SINGLE, int16_t for an INTEGER or a
// count, a string for a text, and the target's type for an option group. Write relies on this.
std::optional<Converted> Convert(const forms::Control& box, const Field& field) {
  if (std::holds_alternative<float*>(field)) {
    float f = 0;
    if (!StoreBox(box, f)) return std::nullopt;
    return f;
  }
  if (const Choice* c = std::get_if<Choice>(&field)) {
    const double code = ChosenCode(box, *c);
    if (std::holds_alternative<float*>(c->target)) return static_cast<float>(code);
    // There is no range check here, so the codes of an INTEGER group must themselves be whole
    // numbers that fit int16_t.
    return static_cast<int16_t>(code);
  }
  if (const Text* t = std::get_if<Text>(&field)) {
    std::string stored;
    if (!t->store(box.Text(), stored).empty()) return std::nullopt;
    return stored;
  }
  // What is left is a plain INTEGER or a count; both start from the rounded value.
  int16_t i = 0;
  if (!StoreBox(box, i)) return std::nullopt;
  if (const Count* c = std::get_if<Count>(&field)) {
    // The capacity is held against the rounded value, before the offset: with a capacity of 30,
    // "30.5" rounds to 30 and fits, while "31" is refused.
    if (c->capacity > 0 && i > c->capacity) return std::nullopt;
    int stored = (i < 0 ? 0 : i) + c->offset;  // a data file cannot hold a negative count
    // The sum is made as an int, so 32767 with offset 1 gives 32768 and is refused here instead of
    // wrapping in the cast below.
    if (stored < INT16_MIN || stored > INT16_MAX) return std::nullopt;
    i = static_cast<int16_t>(stored);
  }
  return i;
}

// Gives "" when the box fits. A text brings its own message from `store`; the other kinds are
// converted and the result is thrown away.
std::string FitFailure(const forms::Control& box, const Field& field) {
  if (const Text* t = std::get_if<Text>(&field)) {
    std::string stored;
    return t->store(box.Text(), stored);
  }
  if (Convert(box, field)) return {};
  const Count* c = std::get_if<Count>(&field);
  int16_t rounded = 0;
  // The capacity message needs a value that fits an INTEGER first: with a capacity of 30, "31"
  // gets it, but "40000" fails StoreBox and gets the out-of-range message.
  if (c && c->capacity > 0 && StoreBox(box, rounded) && rounded > c->capacity)
    return c->capacityMessage;
  return std::string(kOutOfRangeMessage);
}

// `value` must come from Convert for the same field, since std::get throws on another alternative.
// A null target is skipped, so a box can be shown and checked without storing anything.
void Write(const Field& field, const Converted& value) {
  if (auto* f = std::get_if<float*>(&field); f && *f) **f = std::get<float>(value);
  if (auto* i = std::get_if<int16_t*>(&field); i && *i) **i = std::get<int16_t>(value);
  if (auto* c = std::get_if<Count>(&field); c && c->target) *c->target = std::get<int16_t>(value);
  if (auto* c = std::get_if<Choice>(&field)) {
    if (auto* f = std::get_if<float*>(&c->target); f && *f) **f = std::get<float>(value);
    if (auto* i = std::get_if<int16_t*>(&c->target); i && *i) **i = std::get<int16_t>(value);
  }
  if (auto* t = std::get_if<Text>(&field); t && t->target)
    *t->target = std::get<std::string>(value);
}

// The value as it is displayed: a count of 4 with offset 1 gives 3, and a null target gives 0. A
// text gives 0 too, as ShowBox handles texts before it asks for a number.
double StoredOf(const Field& field) {
  if (auto* f = std::get_if<float*>(&field)) return *f ? **f : 0.0;
  if (auto* i = std::get_if<int16_t*>(&field)) return *i ? **i : 0.0;
  if (auto* c = std::get_if<Choice>(&field)) {
    if (auto* f = std::get_if<float*>(&c->target)) return *f ? **f : 0.0;
    auto* i = std::get_if<int16_t*>(&c->target);
    return *i ? **i : 0.0;
  }
  if (std::holds_alternative<Text>(field)) return 0;
  const Count& c = std::get<Count>(field);
  return c.target ? *c.target - c.offset : 0.0;
}

// The address a box stores to, by which a screen names it.
const void* TargetOf(const Field& field) {
  if (auto* f = std::get_if<float*>(&field)) return *f;
  if (auto* i = std::get_if<int16_t*>(&field)) return *i;
  if (auto* c = std::get_if<Count>(&field)) return c->target;
  if (auto* t = std::get_if<Text>(&field)) return t->target;
  const Choice& c = std::get<Choice>(field);
  if (auto* f = std::get_if<float*>(&c.target)) return *f;
  return std::get<int16_t*>(c.target);
}

bool IsNumber(const Field& field) {
  return !std::holds_alternative<Choice>(field) && !std::holds_alternative<Text>(field);
}

}  // namespace

bool Positive(double value) { return value > 0; }
bool NotNegative(double value) { return value >= 0; }
bool PositiveWhole(double value) { return value > 0 && IsWholeNumber(value); }

// Stops at the first message, so later checks are not even called. A check without a function
// counts as passed.
Failure FirstFailure(const std::vector<Check>& checks) {
  for (const Check& c : checks)
    if (std::string m = c.failure ? c.failure() : ""; !m.empty())
      return {std::move(m), c.box.name, c.box.index};
  return {};
}

// The message and the box can come from different checks: the box stays that of the first failure,
// while the message is overwritten by each later failure that is made.
Failure MenuFailure(const std::vector<Check>& checks) {
  Failure result;
  bool stopped = false;  // a kFirst check failed: the other kFirst checks are not made
  for (const Check& c : checks) {
    if (c.onMenu == OnMenu::kSkipped || (c.onMenu == OnMenu::kFirst && stopped)) continue;
    std::string m = c.failure ? c.failure() : "";
    if (m.empty()) continue;
    // Failed() looks at the message, so the box has to be set before the message is assigned
    // below.
    if (!result.Failed()) {
      result.box = c.box.name;
      result.index = c.box.index;
    }
    // A kReplaces failure does not set `stopped`, so a kFirst check after it is still made and can
    // replace its message.
    stopped = stopped || c.onMenu == OnMenu::kFirst;
    result.message = std::move(m);
  }
  return result;
}

BoxTable::BoxTable(forms::Window& window, std::vector<Box> boxes)
    : window_(&window), boxes_(std::move(boxes)), fitsNamed_(boxes_.size(), false) {}

// A name, when given, decides alone; the address is used only without one. The first match wins,
// and a null address finds nothing. Name and index must both match, so the default index -1 does
// not find an element of a box array.
const Box* BoxTable::Find(const BoxRef& box) const {
  for (const Box& b : boxes_) {
    if (box.name ? b.name == box.name->name && b.index == box.name->index
                 : box.target && TargetOf(b.field) == box.target)
      return &b;
  }
  return nullptr;
}

const Box* BoxTable::Named(const BoxRef& box) const {
  if (const Box* b = Find(box)) return b;
  // A screen that names a box its table does not have: shown in Missing().
  (*window_)((box.name ? box.name->name : std::string("a field")) + " (no box of the table)",
             box.name ? box.name->index : -1);
  return nullptr;
}

BoxName BoxTable::NameOf(const BoxRef& box) const {
  if (const Box* b = Find(box)) return {b->name, b->index};
  return box.name.value_or(BoxName(""));
}

void BoxTable::Require(BoxRef box, std::function<bool(double)> passes, std::string message,
                       OnMenu onMenu) {
  // Called only to record a missing box; the check is added either way.
  Named(box);
  const BoxTable* self = this;
  checks_.push_back({NameOf(box),
                     [self, box, passes = std::move(passes), message = std::move(message)] {
                       return passes(self->Value(box)) ? std::string() : message;
                     },
                     onMenu});
}

void BoxTable::Fits(BoxRef box, OnMenu onMenu) {
  const Box* b = Named(box);
  if (!b) return;
  // Find returns a pointer into boxes_, so the difference is the box's position, which also
  // indexes fitsNamed_.
  const size_t k = static_cast<size_t>(b - boxes_.data());
  // Keeps Checks() from adding a second fit check for this box at the end.
  fitsNamed_[k] = true;
  const BoxTable* self = this;
  checks_.push_back({{b->name, b->index},
                     [self, k] {
                       const Box& box = self->boxes_[k];
                       return FitFailure(self->Control(box), box.field);
                     },
                     onMenu});
}

void BoxTable::RequireThenFits(BoxRef box, std::function<bool(double)> passes, std::string message,
                               OnMenu onMenu) {
  Require(box, std::move(passes), std::move(message), onMenu);
  Fits(std::move(box), onMenu);
}

void BoxTable::Add(Check check) { checks_.push_back(std::move(check)); }

// Changes the checks added so far, kSkipped ones included, so it belongs after the last Require,
// Fits or Add. The flag covers the fit checks that Checks() appends later.
void BoxTable::MenuKeepsLastFailure() {
  lastFailure_ = true;
  for (Check& c : checks_) c.onMenu = OnMenu::kReplaces;
}

std::vector<std::pair<std::string, KeyFilter>> BoxTable::Filters() const {
  std::vector<std::pair<std::string, KeyFilter>> filters;
  for (const Box& b : boxes_) {
    if (std::holds_alternative<Choice>(b.field)) continue;
    const Text* t = std::get_if<Text>(&b.field);
    // The first box of a name sets the filter for the whole array; later elements are passed over.
    if (std::none_of(filters.begin(), filters.end(),
                     [&](const auto& f) { return f.first == b.name; }))
      filters.emplace_back(b.name, t ? t->filter : KeyFilter::kNumeric);
  }
  return filters;
}

// Returns a copy with a fit check appended, in table order, for each box that Fits did not name.
// The closures point back to the table, so it must outlive the list.
std::vector<Check> BoxTable::Checks() const {
  std::vector<Check> all = checks_;
  const BoxTable* self = this;
  for (size_t k = 0; k < boxes_.size(); ++k) {
    if (fitsNamed_[k]) continue;
    const Box& b = boxes_[k];
    all.push_back({{b.name, b.index},
                   [self, k] {
                     const Box& box = self->boxes_[k];
                     return FitFailure(self->Control(box), box.field);
                   },
                   lastFailure_ ? OnMenu::kReplaces : OnMenu::kFirst});
  }
  return all;
}

Failure BoxTable::NotOneNumber() const {
  for (const Box& b : boxes_) {
    if (!IsNumber(b.field)) continue;
    const forms::Control& box = Control(b);
    if (!box.TakesFocus()) continue;  // nothing typed there that the user could mend
    const std::string text = box.Text();
    const auto& filled = box.Filled();
    // A text the program filled in and the user left alone is accepted whatever its form; an
    // edited one has to be one number.
    if ((filled && filled->text == text) || data::IsOneNumber(text)) continue;
    const HelpEntry* help = FindHelp(window_->Name(), b.name, b.index, "");
    return {NotOneNumberMessage(help ? help->title : "Value", text), b.name, b.index};
  }
  return {};
}

// A name outside the table is still read straight from the window, while an unknown address gives
// 0. StoredValue gets only the control, so a count's offset is not part of the value a check sees.
double BoxTable::Value(const BoxRef& box) const {
  const Box* b = Find(box);
  if (b) {
    if (const Choice* c = std::get_if<Choice>(&b->field)) return ChosenCode(Control(*b), *c);
    return StoredValue(Control(*b));
  }
  return box.name ? StoredValue((*window_)(box.name->name, box.name->index)) : 0;
}

forms::Control& BoxTable::ControlOf(const BoxRef& box) const {
  if (const Box* b = Named(box)) return Control(*b);
  return (*window_)(NameOf(box).name, NameOf(box).index);
}

void BoxTable::ShowBox(const Box& b, Fill fill, DisplayForm form, bool undo) const {
  if (const Text* t = std::get_if<Text>(&b.field)) {
    Control(b).SetText(t->show(t->target ? *t->target : std::string()));
    return;
  }
  const double value = StoredOf(b.field);
  if (const Choice* c = std::get_if<Choice>(&b.field)) {
    // The condition holds back Load only; Undo selects the stored code regardless.
    if (!undo && c->loadWhen && !c->loadWhen()) return;
    // The comparison is exact, and a float field is widened to double first: a code such as 1 or
    // 0.5 is found, but a stored 0.1f would not equal 0.1.
    auto code = std::find(c->codes.begin(), c->codes.end(), value);
    const int element = code != c->codes.end() ? static_cast<int>(code - c->codes.begin())
                        : undo                 ? c->undoUnknown
                                               : c->loadUnknown;
    // With -1 no element is touched and the group keeps its present selection.
    if (element >= 0) (*window_)(b.name, element).SetValue(true);
    return;
  }
  // Zero is judged after the offset is taken off, so a count field holding 1 with offset 1 is
  // treated as 0.
  if (value == 0 && fill == Fill::kKeepIfZero) return;
  if (fill == Fill::kEmptyIfZero)
    ShowValueUnlessZero(Control(b), value, form);
  else
    ShowValue(Control(b), value, form);
}

void BoxTable::Show(Fill fill, std::optional<DisplayForm> form, bool numbers) const {
  for (const Box& b : boxes_)
    if (numbers || !IsNumber(b.field)) ShowBox(b, fill, form.value_or(b.form), false);
}

void BoxTable::Show(const std::vector<BoxRef>& boxes, Fill fill) const {
  for (const BoxRef& box : boxes)
    if (const Box* b = Named(box)) ShowBox(*b, fill, b->form, false);
}

void BoxTable::Undo() const {
  for (const Box& b : boxes_) ShowBox(b, b.undo, b.form, true);
}

void BoxTable::StoreWhatFits() const {
  for (const Box& b : boxes_) {
    // An option group always converts, so without this line it would be written even when nobody
    // had selected anything.
    if (std::holds_alternative<Choice>(b.field)) continue;
    if (std::optional<Converted> c = Convert(Control(b), b.field)) Write(b.field, *c);
  }
}

bool BoxTable::Store() const {
  // Every value is converted first, so a refusal leaves the problem untouched.
  std::vector<Converted> converted;
  for (const Box& b : boxes_) {
    std::optional<Converted> c = Convert(Control(b), b.field);
    if (!c) return false;
    converted.push_back(std::move(*c));
  }
  // The last point at which the store can be refused, with every value converted and no field
  // written yet.
  if (beforeStore_ && !beforeStore_()) return false;
  // Each box added exactly one value above, so position k pairs a field with its own value. If two
  // boxes share a target, the later one wins.
  for (size_t k = 0; k < boxes_.size(); ++k) Write(boxes_[k].field, converted[k]);
  if (afterStore_) afterStore_();
  return true;
}

}  // namespace screens
