#pragma once
// What the tests of the dredged fill screens share: the tab order of a
// design, and a problem whose materials exist.

#include <algorithm>
#include <string>
#include <vector>

#include "data/problem_data.h"
#include "forms/window.h"

namespace screens {

// The controls that take the focus, in tab order, as "Name" or "Name(i)".
inline std::vector<std::string> DesignTabOrder(const forms::WindowDesign& design) {
  forms::Window w(design);
  std::vector<const forms::Control*> all;
  for (const auto& c : w.Controls())
    if (c->TakesFocus()) all.push_back(c.get());
  std::stable_sort(all.begin(), all.end(),
                   [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
  std::vector<std::string> names;
  for (auto* c : all)
    names.push_back(c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : ""));
  return names;
}

// One foundation material numbered 1 and two dredged fill materials numbered 2 and 5.
inline void DefineMaterials(data::ProblemData& pd) {
  pd.NumFoundationMaterials = 1;
  pd.NumFillMaterials = 2;
  pd.Material[1][1] = 1;
  pd.Material[2][1] = 2;
  pd.Material[3][1] = 5;
}

}  // namespace screens
