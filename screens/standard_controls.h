#pragma once
// The standard controls of the data-entry screens, sized as every screen has them.

#include <string>

#include "forms/control.h"

namespace screens {

forms::ControlDesign ContinueButton(int row, int col, std::string name = "Command1");
// 13 wide in a row of buttons, 12 in a column.
forms::ControlDesign MainMenuButton(int row, int col, int width = 13,
                                    std::string name = "Command2");
forms::ControlDesign UndoButton(int row, int col, std::string name = "Command3");
forms::ControlDesign DatabaseButton(int row, int col, std::string name = "Command4");
// "Cance&L" of the database screens.
forms::ControlDesign CancelLButton(int row, int col, std::string name = "Command2");
// "A.", "B.": 1 x 3 on blue.
forms::ControlDesign ItemLetter(std::string name, int row, int col, std::string letter);
// A framed value box (3 rows) and an unframed table cell (1 x 11) of an array.
forms::ControlDesign ValueBox(std::string name, int row, int col, int width);
forms::ControlDesign TableCell(std::string name, int index, int row, int col);
// Table heading (1 x 11, centred) and row number (1 x 3, right-aligned), on blue.
forms::ControlDesign Heading(std::string name, int row, int col, std::string text);
forms::ControlDesign RowNumber(std::string name, int row, int col, int number);

}  // namespace screens
