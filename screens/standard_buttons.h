#pragma once
// What the four standard buttons do, given a screen's own parts:
//   Continue: the checks; on a failure the OK box "ERROR!!", the screen stays
//     with nothing stored and the focus in the first box that failed; else
//     the store and on to `next`.
//   Main Menu: the checks by the Main Menu rule; on a failure the exit
//     question (Yes: leave without storing; No: stay as typed, the focus in
//     the first box that failed); else the store and on to `menu`.
//   Undo: `undo`, stay. Database: nothing stored, on to `database`.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/application.h"
#include "forms/window.h"
#include "screens/box_table.h"

namespace screens {

struct ScreenRules {
  std::function<Failure()> checks;             // Continue: the first failing check
  std::function<Failure()> menuChecks;         // Main Menu; empty: the same as `checks`
  std::function<bool()> store;                 // false: the screen stays, nothing stored
  std::function<forms::Next()> next;           // after Continue has stored
  std::function<forms::Next()> menu;           // after Main Menu has stored
  std::function<forms::Next()> leaveUnstored;  // after Yes to the exit question; empty: `menu`
  std::function<void()> undo;                  // stored values back into the boxes
  std::function<forms::Next()> database;       // the database screen; empty: no Database button
};

// The checks, the Main Menu rule, the store and Undo of a table of boxes.
ScreenRules TableRules(std::shared_ptr<const BoxTable> table);

// How a table screen's Load fills its boxes.
struct TableLoad {
  TableLoad(Fill f = Fill::kAlways, std::function<bool()> showWhen = {},
            forms::LoadHandler first = {})
      : fill(f), when(std::move(showWhen)), before(std::move(first)) {}

  Fill fill;
  // The number boxes show the stored values only while this holds (a new
  // problem's stay empty); empty: always.
  std::function<bool()> when;
  // The screen's own Load steps, run first; a result other than Stay (a
  // screen that cannot show its item) is Load's, and the boxes stay empty.
  forms::LoadHandler before;
  std::optional<DisplayForm> form = {};  // in place of each box's own form
};

// What every screen written through a table of boxes has: the key filter on
// each text box (numeric unless the box says otherwise), Load as `load` says, and the table's
// rules, to which the screen adds where its buttons lead.
ScreenRules TableScreen(forms::Window& window, std::shared_ptr<const BoxTable> table,
                        std::string& keyRestoreText, TableLoad load);

// Names of the buttons the rules go on.
struct ButtonNames {
  std::string continueButton = "Command1";
  std::string mainMenu = "Command2";
  std::string undo = "Command3";
  std::string database = "Command4";
};

void WireStandardButtons(forms::Application& app, forms::Window& window, ScreenRules rules,
                         const ButtonNames& names = {});

// The focus into the box a failure names, as Tab brings it there: its whole
// text selected, so that what the user types next replaces it. The focus
// stays where the message box left it when the failure names no box that can
// take it (a disabled one).
void FocusFailedBox(forms::Window& window, const Failure& failure);

// The menu Main Menu returns to: "Remamenu" when restartMode is 1, else "Mainmenu".
std::string MenuName(int16_t restartMode);

}  // namespace screens
