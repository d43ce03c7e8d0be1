/*
 * Answers the help key by joining up to three pieces of text: the table entry of the focused
 * control, a note when only the save checks its value, and the note of the screen. InstallHelp
 * registers the handler that does this; HelpFor and SaveNeedsNote supply the first two pieces from
 * the names of window and control.
 */
#include "screens/help_provider.h"

#include <string>

#include "data/value_home.h"
#include "forms/text_window.h"

namespace screens {

namespace {

// Where nothing has the focus, or it sits on a control the table does not know.
constexpr std::string_view kGeneralTitle = "Keys";
constexpr std::string_view kGeneralText =
    "Tab and Shift+Tab go from box to box; Enter presses the default button (Continue), Esc "
    "the cancel button, Alt with the underlined letter the button it marks. F1 on a box, an "
    "option or a button tells what it holds or does.";

}  // namespace

const HelpEntry* HelpFor(const forms::Window& window, const forms::Control& control) {
  return FindHelp(window.Name(), control.Name(), control.Index(), control.Caption());
}

std::string SaveNeedsNote(const forms::Window& window, const forms::Control& control) {
  const data::UncheckedRule* rule =
      data::RuleNoScreenChecks(window.Name(), control.Name(), control.Index());
  if (!rule) return {};
  return "The screen takes any value here; the save will need it: " + std::string(rule->rule) + ".";
}

void InstallHelp(forms::Application& app) {
  app.SetHelpProvider([](forms::Application& a, forms::Window& window, forms::Control* control) {
    // `control` is null when nothing has the focus; the general text then stands in, and the
    // screen's own note is still added.
    const HelpEntry* entry = control ? HelpFor(window, *control) : nullptr;
    std::string text(entry ? entry->text : kGeneralText);
    if (const std::string note = control ? SaveNeedsNote(window, *control) : ""; !note.empty())
      text += "\n\n" + note;
    if (std::string_view note = ScreenNote(window.Name()); !note.empty())
      text += "\n\n" + std::string(note);
    forms::ShowTextWindow(a, std::string(entry ? entry->title : kGeneralTitle), text);
  });
}

}  // namespace screens
