/*
 * Splits a screen's entries into the controls of its window and one flat list of boxes, from which
 * TableOf builds the table for a window.
 */
#include "screens/screen_design.h"

namespace screens {

DesignEntry Stores(forms::ControlDesign control, Field field) {
  // The name is copied here, before the next line moves the control away.
  std::vector<Box> boxes{{control.name, std::move(field), control.index}};
  return {std::move(control), std::move(boxes)};
}

DesignEntry StoresEach(forms::ControlDesign control, const std::vector<float*>& fields) {
  std::vector<Box> boxes;
  // Three fields give boxes with indexes 0, 1 and 2 under one name; no fields give a control
  // without boxes.
  for (size_t i = 0; i < fields.size(); ++i)
    boxes.push_back({control.name, fields[i], static_cast<int>(i)});
  return {std::move(control), std::move(boxes)};
}

ScreenDesign::ScreenDesign(std::string name, std::string caption, int row, int col, int height,
                           int width, std::vector<DesignEntry> entries)
    : window{std::move(name), std::move(caption), row, col, height, width, {}} {
  for (DesignEntry& e : entries) Add(std::move(e));
}

void ScreenDesign::Add(DesignEntry entry) {
  window.controls.push_back(std::move(entry.control));
  for (Box& b : entry.boxes) boxes.push_back(std::move(b));
}

std::shared_ptr<BoxTable> TableOf(forms::Window& window, const ScreenDesign& design) {
  return std::make_shared<BoxTable>(window, design.boxes);
}

}  // namespace screens
