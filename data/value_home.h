#pragma once
// Where VARDELO holds the value a finding is about, so that a message can show the way back to
// it: the menu item that leads there and the screen and box that hold it.

#include <span>
#include <string>
#include <string_view>

#include "data/diagnostics.h"
#include "data/problem_data.h"

namespace data {

struct ValueHome {
  std::string menuItem;      // as the menu shows it; empty for a finding about the file itself
  std::string screen;        // the form: "Maproper", "Properti"
  std::string box;           // the control: "Text3", "Option1"; empty for the screen as a whole
  int element = -1;          // the element of a control array (the property table, the months)
  std::string place;         // which one, in the screens' words ("dredged fill material 1"); empty
                             // for a screen of which there is one
  bool screenChecks = true;  // false: no screen refuses the value, only the save does
};

// The home of finding `f` of input data, or of restart data when `restart`.
ValueHome HomeOf(const ProblemData& problem, const Finding& f, bool restart = false);

// What failed and the way back to it, for the third line of the save refusal: "Ca/Cc 0 is not
// greater than 0 under Number and Properties of Compressible Foundation and Dredged Fill
// Materials, compressible foundation material 1". The finding's sentence when it has no home.
std::string WayBack(const ProblemData& problem, const Finding& f);

// A test of the completeness check that no screen makes where the value is typed: the save is
// the first to refuse it.
struct UncheckedRule {
  FindingKind kind;
  const char* screen;
  const char* box;
  const char* rule;  // in the words of a help text
  int element = -1;  // the element of a control array it is about, -1 for every element
};

// Every such test (input data; restart data has no completeness check in VARDELO).
std::span<const UncheckedRule> RulesNoScreenChecks();
// The one about box `box` (element `element`) of `screen`; nullptr when no such test is about it.
const UncheckedRule* RuleNoScreenChecks(std::string_view screen, std::string_view box, int element);

}  // namespace data
