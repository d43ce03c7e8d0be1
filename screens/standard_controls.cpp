/*
 * Makes control designs with fixed sizes and colours, so that a screen gives little more than
 * position, name and text. The results are plain descriptions that a screen lists in its
 * WindowDesign; what a button does is attached later, through its name.
 */
#include "screens/standard_controls.h"

namespace screens {

// Being the default button, it is the one Enter acts on; the ampersand marks the access letter.
forms::ControlDesign ContinueButton(int row, int col, std::string name) {
  return forms::Button(std::move(name), row, col, 3, 12, "&Continue").Default();
}
// Being the cancel button, it is the one Esc acts on.
forms::ControlDesign MainMenuButton(int row, int col, int width, std::string name) {
  return forms::Button(std::move(name), row, col, 3, width, "&Main Menu").Cancel();
}
forms::ControlDesign UndoButton(int row, int col, std::string name) {
  return forms::Button(std::move(name), row, col, 3, 12, "&Undo");
}
forms::ControlDesign DatabaseButton(int row, int col, std::string name) {
  return forms::Button(std::move(name), row, col, 3, 12, "&Database");
}
// Also a cancel button, and it shares the default name "Command2" with MainMenuButton.
forms::ControlDesign CancelLButton(int row, int col, std::string name) {
  return forms::Button(std::move(name), row, col, 3, 12, "Cance&L").Cancel();
}
forms::ControlDesign ItemLetter(std::string name, int row, int col, std::string letter) {
  return forms::Label(std::move(name), row, col, 1, 3, std::move(letter)).Blue();
}
forms::ControlDesign ValueBox(std::string name, int row, int col, int width) {
  return forms::TextBox(std::move(name), row, col, 3, width);
}
// The cells of one column can share a name; `index` tells them apart, as in the lookup ("Text1",
// 14).
forms::ControlDesign TableCell(std::string name, int index, int row, int col) {
  return forms::TextBox(std::move(name), row, col, 1, 11).Element(index);
}
forms::ControlDesign Heading(std::string name, int row, int col, std::string text) {
  return forms::Label(std::move(name), row, col, 1, 11, std::move(text)).Blue().Centred();
}
forms::ControlDesign RowNumber(std::string name, int row, int col, int number) {
  return forms::Label(std::move(name), row, col, 1, 3, std::to_string(number))
      .Blue()
      .RightAligned();
}

}  // namespace screens
