#pragma once
// A screen's declaration: its window as designed, each value box declared
// once with what it stores, so the table of boxes is built from the design
// and no box is named twice.
//
//   ScreenDesign NndmtypeDesign(data::ProblemData& pd) {
//     return {"Nndmtype", "DIFFERENT DREDGED FILL MATERIAL TYPES IN RESTART", 3, 9, 12, 62, {
//         Label("Label1", 3, 2, 1, 43, "Total Number of New Dredged Fill Materials:"),
//         Stores(ValueBox("Text1", 2, 46, 12), Count{&pd.NumNewFillMaterials}),
//         ContinueButton(7, 5), ...}};
//   }
//   auto w = std::make_unique<forms::Window>(design);
//   auto table = TableOf(*w, design);  // the checks then name boxes by their fields

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/control.h"
#include "forms/window.h"
#include "screens/box_table.h"

namespace screens {

// One control of a screen, and the boxes of the table it makes (none for a
// label or a button; one per element for a box array).
struct DesignEntry {
  DesignEntry(forms::ControlDesign c) : control(std::move(c)) {}  // NOLINT: a plain control
  DesignEntry(forms::ControlDesign c, std::vector<Box> b)
      : control(std::move(c)), boxes(std::move(b)) {}

  // The box's display form (Load, Undo).
  DesignEntry& Form(DisplayForm form) {
    for (Box& b : boxes) b.form = form;
    return *this;
  }
  // Undo leaves the box as it is while its stored value is 0.
  DesignEntry& UndoKeepsIfZero() {
    for (Box& b : boxes) b.undo = Fill::kKeepIfZero;
    return *this;
  }

  forms::ControlDesign control;
  std::vector<Box> boxes;
};

// The box `control` (for an option group its element 0, the group's other
// elements declared as plain controls) storing `field`.
DesignEntry Stores(forms::ControlDesign control, Field field);
// A box array: element i of `control`'s array stores fields[i]; the design
// holds `control` (its element 0), the elements beyond are added at run time.
DesignEntry StoresEach(forms::ControlDesign control, const std::vector<float*>& fields);

struct ScreenDesign {
  ScreenDesign(std::string name, std::string caption, int row, int col, int height, int width,
               std::vector<DesignEntry> entries = {});

  // Another control, after those given.
  void Add(DesignEntry entry);
  // The table's boxes in another order (the order of the fits checks).
  void OrderBoxes(std::vector<Box> boxes) { this->boxes = std::move(boxes); }

  operator const forms::WindowDesign&() const { return window; }  // NOLINT: a screen is a window

  forms::WindowDesign window;
  std::vector<Box> boxes;
};

// The table of the boxes `design` declares, on `window` made from it.
std::shared_ptr<BoxTable> TableOf(forms::Window& window, const ScreenDesign& design);

}  // namespace screens
