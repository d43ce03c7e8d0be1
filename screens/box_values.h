#pragma once
// Boxes filled from stored values, and the value a box gives back. The
// display forms round, so reading the text back would change a value the
// user never touched (1.234 shown as 1.23): ShowValue remembers the value
// with the text it put in the box, and BoxValue gives that value back until
// the user changes the text (a rejected key that leaves no trace is no
// change), the typed text's number after.

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/control.h"
#include "screens/number_display.h"

namespace screens {

void ShowValue(forms::Control& box, double value, DisplayForm form);
// As ShowValue, but a value of 0 leaves the box empty (a new problem's boxes).
void ShowValueUnlessZero(forms::Control& box, double value, DisplayForm form);
double BoxValue(const forms::Control& box);
// Called after each key-up of a box (the key filter does it): a text that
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

// The refusal of a count box: the range message when the rounded value does
// not fit an INTEGER, "The Total Number of <quantity>" / "can't be Greater
// than <capacity>." when it is above what the table holds; "" when it fits.
std::string CountCapacityCheck(const forms::Control& box, int capacity, std::string_view quantity);
// That message alone.
std::string CapacityMessage(int capacity, std::string_view quantity);

}  // namespace screens
