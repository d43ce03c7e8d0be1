/*
 * Builds the two checks of a box as closures that read it anew each time they run, so the window
 * must outlive the list.
 */
#include "screens/desication_support.h"

#include "data/number_text.h"

namespace screens {

void AddSingleBoxChecks(std::vector<Check>& checks, forms::Window& window, std::string name,
                        int index, std::function<bool(double)> rule, std::string message) {
  forms::Window* w = &window;
  checks.push_back({[w, name, index, rule = std::move(rule)] {
                      const double typed = BoxValue((*w)(name, index));
                      float stored = 0;
                      // True means failure. 1E-51 is judged as the 0 it is stored as, 1E40 as
                      // typed.
                      return !rule(data::StoreSingle(typed, stored) ? stored : typed);
                    },
                    std::move(message)});
  checks.push_back({[w, name, index] {
                      float stored = 0;
                      return !data::StoreSingle(BoxValue((*w)(name, index)), stored);
                    },
                    std::string(kOutOfRangeMessage)});
}

}  // namespace screens
