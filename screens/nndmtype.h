#pragma once
// The restart screen `Nndmtype`: how many new dredged fill material types a
// continued run adds. Leads into the material screens for them, or straight
// on to the new layers when there are none.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "forms/control.h"
#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

// How many new dredged fill materials the table holds (rows 1..30 of Material).
inline constexpr int kMaxNewFillMaterials = 30;

// The refusal of a count box: the range message when its rounded value does
// not fit an INTEGER, "The Total Number of <quantity>" / "can't be Greater
// than <capacity>." when it is above what the table holds; "" when it fits.
std::string CountCapacityCheck(const forms::Control& box, int capacity, std::string_view quantity);
// Stores a count box that passed CountCapacityCheck, rounded half to even. A
// count below zero means none and is stored as 0: a restart data file cannot
// hold a negative count.
void StoreCount(const forms::Control& box, int16_t& target);

forms::WindowDesign NndmtypeDesign();
std::unique_ptr<forms::Window> MakeNndmtype(AppContext& ctx);

}  // namespace screens
