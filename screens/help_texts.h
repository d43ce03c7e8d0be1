#pragma once
// The on-line help of VARDELO: one entry per field, button and menu item of
// every screen, kept together so they can be read and reviewed as one text.

#include <span>
#include <string>
#include <string_view>

namespace screens {

struct HelpEntry {
  std::string_view window;   // the screen's form name ("Maproper"); "*" for every screen
  std::string_view control;  // the control's name ("Text1"), or for "*" its caption
  int element;               // the element of a control array, -1 for every element
  std::string_view title;
  std::string_view text;  // paragraphs separated by blank lines
};

// Every entry, in screen order.
std::span<const HelpEntry> HelpEntries();

// The entry for a control: the screen's own entry for that element, else for
// the whole array, else the shared entry of a standard button found by its
// caption ("&Continue"); nullptr when there is none.
const HelpEntry* FindHelp(std::string_view window, std::string_view control, int element,
                          std::string_view caption);

// The help key, named in the texts and in the README.
inline constexpr std::string_view kHelpKeyName = "F1";

// A paragraph shown under every entry of a screen (the menus name the help
// key there); empty when the screen has none.
std::string_view ScreenNote(std::string_view window);

}  // namespace screens
