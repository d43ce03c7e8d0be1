/*
 * Builds message texts with a carriage return between lines and hands them to the application's
 * message box, either as a notice or as a question whose answer becomes a bool.
 */
#include "screens/messages.h"

namespace screens {

std::string Lines(std::string_view first, std::string_view second, std::string_view third) {
  std::string s(first);
  s += '\r';
  s += second;
  // An empty third line adds no separator, so a two-line message does not end in a stray carriage
  // return.
  if (!third.empty()) {
    s += '\r';
    s += third;
  }
  return s;
}

std::string NotOneNumberMessage(std::string_view boxName, std::string_view text) {
  return Lines("\"" + std::string(text) + "\" is not a Number,",
               "please type the " + std::string(boxName) + " again.");
}

void ShowError(forms::Application& app, const std::string& message) {
  app.MessageBox(message, forms::MsgButtons::kOk, std::string(kErrorTitle));
}

bool AskExitAnyway(forms::Application& app, const std::string& message) {
  std::string text = message + '\r' + std::string(kExitQuestion);
  return app.MessageBox(text, forms::MsgButtons::kYesNo, std::string(kErrorTitle)) ==
         forms::MsgResult::kYes;
}

}  // namespace screens
