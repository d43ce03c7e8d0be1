#include "screens/box_values.h"

#include <any>

#include "data/number_text.h"
#include "screens/messages.h"

namespace screens {
namespace {

// What ShowValue put into a box (kept in the control's tag), and whether the
// user has changed the text since.
struct FilledFrom {
  double value;
  std::string text;
  bool edited = false;
};

}  // namespace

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
  if (auto* filled = std::any_cast<FilledFrom>(&box.Tag()); filled && filled->text != box.Text())
    filled->edited = true;
}

double BoxValue(const forms::Control& box) {
  std::string text = box.Text();
  const auto* filled = std::any_cast<FilledFrom>(&box.Tag());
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
  int16_t probe = 0;
  return StoreBox(box, probe) ? std::string() : std::string(kOutOfRangeMessage);
}

std::string SingleRangeCheck(const forms::Control& box) {
  float probe = 0;
  return StoreBox(box, probe) ? std::string() : std::string(kOutOfRangeMessage);
}

double StoredValue(const forms::Control& box) {
  const double typed = BoxValue(box);
  float stored = 0;
  return data::StoreSingle(typed, stored) ? stored : typed;
}

std::string CapacityMessage(int capacity, std::string_view quantity) {
  return Lines("The Total Number of " + std::string(quantity),
               "can't be Greater than " + std::to_string(capacity) + ".");
}

std::string CountCapacityCheck(const forms::Control& box, int capacity, std::string_view quantity) {
  int16_t count = 0;
  if (!StoreBox(box, count)) return std::string(kOutOfRangeMessage);
  return count <= capacity ? std::string() : CapacityMessage(capacity, quantity);
}

}  // namespace screens
