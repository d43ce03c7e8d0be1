/*
 * Keeps a number's full value beside the rounded text shown for it, in a record held by the box.
 * ShowValue writes text and record together, NoteUserEdit flags the record once the text differs,
 * and BoxValue picks between record and parsed text. The StoreBox overloads, the range checks and
 * StoredValue all go through BoxValue, so a check and the later store judge the same number.
 */
#include "screens/box_values.h"

#include "data/number_text.h"
#include "screens/messages.h"

namespace screens {
void ShowValue(forms::Control& box, double value, DisplayForm form) {
  std::string text = FormatNumber(value, form);
  box.SetText(text);
  // The text is moved only after SetText has used it. Replacing the whole record also drops an
  // earlier edited mark.
  box.Filled() = forms::FilledValue{value, std::move(text)};
}

void ShowValueUnlessZero(forms::Control& box, double value, DisplayForm form) {
  if (value != 0) {
    ShowValue(box, value, form);
    return;
  }
  box.SetText("");
  box.Filled() = forms::FilledValue{0.0, ""};
}

void NoteUserEdit(forms::Control& box) {
  if (auto& filled = box.Filled(); filled && filled->text != box.Text()) filled->edited = true;
}

double BoxValue(const forms::Control& box) {
  std::string text = box.Text();
  const auto& filled = box.Filled();
  // The text is compared as well as the mark, so a SetText from code, which never passes
  // NoteUserEdit, also makes the record stale.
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
