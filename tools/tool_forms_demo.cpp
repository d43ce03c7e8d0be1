// A small window on the real terminal, for trying the forms facility by hand
// and for the end-to-end test: a numeric box (keys other than digits, minus,
// point and the editing keys are taken back on key-up),
// a text box, a button that shows what was typed in a message box, one that
// hands the terminal to a shell command and takes it back, and Exit.
// Usage: forms_demo [RESULT_FILE]  -- on exit the two texts are written there.
// tool-links: kv_forms kv_system

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "forms/application.h"
#include "forms/terminal_driver.h"
#include "tools/sample_file.h"

namespace {

// The codes a numeric box lets through: editing and movement keys, minus,
// point and the digits of the main keyboard.
bool NumericKey(int code) {
  return code == forms::kKeyBackspace || (code >= forms::kKeyPageUp && code <= forms::kKeyEnd) ||
         (code >= forms::kKeyLeft && code <= forms::kKeyDown) || code == forms::kKeyInsert ||
         code == forms::kKeyDelete || (code >= '0' && code <= '9');
}

forms::ControlDesign ItemLetter(std::string name, int row, int col, std::string letter) {
  return forms::Label(std::move(name), row, col, 1, 3, std::move(letter)).Blue();
}

// The box's text from before a refused key, put back on that key's key-up.
using RestoreText = std::optional<std::string>;

std::unique_ptr<forms::Window> DemoWindow(forms::Application& app, RestoreText& restore) {
  auto w = std::make_unique<forms::Window>(forms::WindowDesign{
      "Demo",
      "FORMS DEMO",
      3,
      10,
      17,
      60,
      {
          ItemLetter("Label3", 2, 2, "A."),
          forms::Label("Label1", 2, 6, 1, 20, "Number:"),
          forms::TextBox("Text1", 1, 28, 3, 16),
          ItemLetter("Label4", 5, 2, "B."),
          forms::Label("Label2", 5, 6, 1, 20, "Text:"),
          forms::TextBox("Text2", 4, 28, 3, 26),
          forms::Frame("Frame1", 7, 2, 4, 30, "Kind"),
          forms::Option("Option1", 0, 1, 2, 1, 12, "One").In("Frame1").Selected(),
          forms::Option("Option1", 1, 2, 2, 1, 12, "Two").In("Frame1"),
          forms::Button("Command1", 12, 6, 3, 12, "&Show").Default(),
          forms::Button("Command2", 12, 22, 3, 12, "&Exit").Cancel(),
          forms::Button("Command3", 12, 38, 3, 13, "&Outside"),
      }});
  forms::Window* win = w.get();
  // Key-down keeps the text of a key to refuse; key-up puts it back.
  w->OnKeyDown("Text1", [&restore](forms::Control& box, forms::KeyArgs& key) {
    restore = NumericKey(key.code) ? RestoreText() : RestoreText(box.Text());
    return forms::Next::Stay();
  });
  w->OnKeyUp("Text1", [&restore](forms::Control& box, forms::KeyArgs&) {
    if (restore) box.SetText(*restore);
    return forms::Next::Stay();
  });
  w->OnClick("Command1", [&app, win](forms::Control&) {
    std::string kind = (*win)("Option1", 1).Value() ? "Two" : "One";
    app.MessageBox("Number: " + (*win)("Text1").Text() + "\rText: " + (*win)("Text2").Text() +
                       "\rKind: " + kind,
                   forms::MsgButtons::kOk, "SHOWN");
    return forms::Next::Stay();
  });
  w->OnClick("Command2", [](forms::Control&) { return forms::Next::Quit(); });
  w->OnClick("Command3", [&app](forms::Control&) {
    app.RunOutside([] {
      int status = std::system("echo in-the-shell; read line; echo \"read:$line\"");
      (void)status;
    });
    return forms::Next::Stay();
  });
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  forms::TerminalDriver terminal;
  std::string error;
  if (!terminal.Open(&error)) {
    std::fprintf(stderr, "forms_demo: %s\n", error.c_str());
    return 1;
  }
  forms::Application app(terminal);
  RestoreText restore;
  std::string number, text;
  app.Register("Demo", [&](forms::Application& a) {
    auto w = DemoWindow(a, restore);
    forms::Window* win = w.get();
    // Keep the last texts for the result file: the window is gone after Exit.
    w->OnChange("Text1", [&number](forms::Control& c) {
      number = c.Text();
      return forms::Next::Stay();
    });
    w->OnChange("Text2", [&text, win](forms::Control&) {
      text = (*win)("Text2").Text();
      return forms::Next::Stay();
    });
    return w;
  });
  app.Run("Demo");
  terminal.Close();
  if (argc > 1 &&
      tools::WriteSampleFile(argv[1], "Text1=" + number + "\nText2=" + text + "\n") != 0) {
    return 1;
  }
  std::printf("forms demo ended\n");
  return 0;
}
