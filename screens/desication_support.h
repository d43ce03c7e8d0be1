#pragma once
// Checks of boxes that store into a SINGLE, shared by the desiccation and
// climate screens: the rule looks at the value as it would be stored, so a
// number too small for a SINGLE counts as the 0 it becomes, and a number too
// large for one fails a check of its own right after the box's rule, so that
// the boxes are still reported in their order. (General enough for the
// screen conventions.)

#include <functional>
#include <string>
#include <vector>

#include "forms/window.h"
#include "screens/conventions.h"

namespace screens {

// Appends the two checks of box `name` (element `index`, -1 for a single
// box): `message` when `rule` fails for the value as stored (for a value
// beyond the range: as typed), then the out-of-range message when the value
// does not fit a SINGLE.
void AddSingleBoxChecks(std::vector<Check>& checks, forms::Window& window, std::string name,
                        int index, std::function<bool(double)> rule, std::string message);

}  // namespace screens
