#include "screens/box_table.h"

#include <algorithm>
#include <cstdint>

#include "screens/box_values.h"
#include "screens/messages.h"

namespace screens {
namespace {

// A box's number converted for its field; nothing when it does not fit.
using Converted = std::variant<float, int16_t>;

std::optional<Converted> Convert(const forms::Control& box, const Field& field) {
  if (std::holds_alternative<float*>(field)) {
    float f = 0;
    if (!StoreBox(box, f)) return std::nullopt;
    return f;
  }
  int16_t i = 0;
  if (!StoreBox(box, i)) return std::nullopt;
  if (const Count* c = std::get_if<Count>(&field)) {
    if (c->capacity > 0 && i > c->capacity) return std::nullopt;
    int stored = (i < 0 ? 0 : i) + c->offset;  // a data file cannot hold a negative count
    if (stored < INT16_MIN || stored > INT16_MAX) return std::nullopt;
    i = static_cast<int16_t>(stored);
  }
  return i;
}

std::string FitFailure(const forms::Control& box, const Field& field) {
  if (Convert(box, field)) return {};
  const Count* c = std::get_if<Count>(&field);
  int16_t rounded = 0;
  if (c && c->capacity > 0 && StoreBox(box, rounded) && rounded > c->capacity)
    return c->capacityMessage;
  return std::string(kOutOfRangeMessage);
}

double StoredOf(const Field& field) {
  if (auto* f = std::get_if<float*>(&field)) return *f ? **f : 0.0;
  if (auto* i = std::get_if<int16_t*>(&field)) return *i ? **i : 0.0;
  const Count& c = std::get<Count>(field);
  return c.target ? *c.target - c.offset : 0.0;
}

}  // namespace

bool Positive(double value) { return value > 0; }
bool NotNegative(double value) { return value >= 0; }
bool PositiveWhole(double value) { return value > 0 && IsWholeNumber(value); }

Failure FirstFailure(const std::vector<Check>& checks) {
  for (const Check& c : checks)
    if (std::string m = c.failure ? c.failure() : ""; !m.empty())
      return {std::move(m), c.box.name, c.box.index};
  return {};
}

Failure MenuFailure(const std::vector<Check>& checks) {
  Failure result;
  bool stopped = false;  // a kFirst check failed: the other kFirst checks are not made
  for (const Check& c : checks) {
    if (c.onMenu == OnMenu::kSkipped || (c.onMenu == OnMenu::kFirst && stopped)) continue;
    std::string m = c.failure ? c.failure() : "";
    if (m.empty()) continue;
    if (!result.Failed()) {
      result.box = c.box.name;
      result.index = c.box.index;
    }
    stopped = stopped || c.onMenu == OnMenu::kFirst;
    result.message = std::move(m);
  }
  return result;
}

BoxTable::BoxTable(forms::Window& window, std::vector<Box> boxes)
    : window_(&window), boxes_(std::move(boxes)), fitsNamed_(boxes_.size(), false) {}

const Box* BoxTable::Find(const BoxName& name) const {
  for (const Box& b : boxes_)
    if (b.name == name.name && b.index == name.index) return &b;
  return nullptr;
}

void BoxTable::Require(BoxName box, std::function<bool(double)> passes, std::string message,
                       OnMenu onMenu) {
  const BoxTable* self = this;
  BoxName name = box;
  checks_.push_back({std::move(box),
                     [self, name, passes = std::move(passes), message = std::move(message)] {
                       return passes(self->Value(name)) ? std::string() : message;
                     },
                     onMenu});
}

void BoxTable::Fits(BoxName box, OnMenu onMenu) {
  const Box* b = Find(box);
  if (!b) return;
  fitsNamed_[b - boxes_.data()] = true;
  forms::Window* w = window_;
  checks_.push_back(
      {std::move(box), [w, b] { return FitFailure((*w)(b->name, b->index), b->field); }, onMenu});
}

void BoxTable::RequireThenFits(BoxName box, std::function<bool(double)> passes, std::string message,
                               OnMenu onMenu) {
  Require(box, std::move(passes), std::move(message), onMenu);
  Fits(std::move(box), onMenu);
}

void BoxTable::Add(Check check) { checks_.push_back(std::move(check)); }

void BoxTable::MenuKeepsLastFailure() {
  lastFailure_ = true;
  for (Check& c : checks_) c.onMenu = OnMenu::kReplaces;
}

std::vector<std::string> BoxTable::Names() const {
  std::vector<std::string> names;
  for (const Box& b : boxes_)
    if (std::find(names.begin(), names.end(), b.name) == names.end()) names.push_back(b.name);
  return names;
}

std::vector<Check> BoxTable::Checks() const {
  std::vector<Check> all = checks_;
  forms::Window* w = window_;
  for (size_t k = 0; k < boxes_.size(); ++k) {
    if (fitsNamed_[k]) continue;
    const Box* b = &boxes_[k];
    all.push_back({{b->name, b->index},
                   [w, b] { return FitFailure((*w)(b->name, b->index), b->field); },
                   lastFailure_ ? OnMenu::kReplaces : OnMenu::kFirst});
  }
  return all;
}

double BoxTable::Value(const BoxName& box) const {
  return StoredValue((*window_)(box.name, box.index));
}

void BoxTable::ShowBox(const Box& b, Fill fill, DisplayForm form) const {
  const double value = StoredOf(b.field);
  if (value == 0 && fill == Fill::kKeepIfZero) return;
  if (fill == Fill::kEmptyIfZero)
    ShowValueUnlessZero(Control(b), value, form);
  else
    ShowValue(Control(b), value, form);
}

void BoxTable::Show(Fill fill, std::optional<DisplayForm> form) const {
  for (const Box& b : boxes_) ShowBox(b, fill, form.value_or(b.form));
}

void BoxTable::Show(const std::vector<std::string>& names, Fill fill) const {
  for (const std::string& name : names)
    if (const Box* b = Find(name)) ShowBox(*b, fill, b->form);
}

void BoxTable::Undo() const {
  for (const Box& b : boxes_) ShowBox(b, b.undo, b.form);
}

bool BoxTable::Store() const {
  // Every value is converted first, so a refusal leaves the problem untouched.
  std::vector<Converted> converted;
  for (const Box& b : boxes_) {
    std::optional<Converted> c = Convert(Control(b), b.field);
    if (!c) return false;
    converted.push_back(*c);
  }
  for (size_t k = 0; k < boxes_.size(); ++k) {
    const Field& field = boxes_[k].field;
    if (auto* f = std::get_if<float*>(&field); f && *f) **f = std::get<float>(converted[k]);
    if (auto* i = std::get_if<int16_t*>(&field); i && *i) **i = std::get<int16_t>(converted[k]);
    if (auto* c = std::get_if<Count>(&field); c && c->target)
      *c->target = std::get<int16_t>(converted[k]);
  }
  return true;
}

}  // namespace screens
