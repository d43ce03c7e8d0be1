// A small window on the real terminal, for trying the forms facility by hand
// and for the end-to-end test: a numeric box (with the numeric key filter),
// a text box, a button that shows what was typed in a message box, one that
// hands the terminal to a shell command and takes it back, and Exit.
// Usage: forms_demo [RESULT_FILE]  -- on exit the two texts are written there.
// tool-links: kv_forms kv_screens

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "forms/application.h"
#include "forms/terminal_driver.h"
#include "screens/conventions.h"

namespace {

std::unique_ptr<forms::Window> DemoWindow(forms::Application& app, std::string& keyRestoreText) {
  auto w = std::make_unique<forms::Window>(forms::WindowDesign{
      "Demo",
      "FORMS DEMO",
      3,
      10,
      17,
      60,
      {
          screens::ItemLetter("Label3", 2, 2, "A."),
          forms::Label("Label1", 2, 6, 1, 20, "Number:"),
          screens::ValueBox("Text1", 1, 28, 16),
          screens::ItemLetter("Label4", 5, 2, "B."),
          forms::Label("Label2", 5, 6, 1, 20, "Text:"),
          screens::ValueBox("Text2", 4, 28, 26),
          forms::Frame("Frame1", 7, 2, 4, 30, "Kind"),
          forms::Option("Option1", 0, 1, 2, 1, 12, "One").In("Frame1").Selected(),
          forms::Option("Option1", 1, 2, 2, 1, 12, "Two").In("Frame1"),
          forms::Button("Command1", 12, 6, 3, 12, "&Show").Default(),
          forms::Button("Command2", 12, 22, 3, 12, "&Exit").Cancel(),
          forms::Button("Command3", 12, 38, 3, 13, "&Outside"),
      }});
  forms::Window* win = w.get();
  screens::AttachKeyFilter(*w, "Text1", keyRestoreText);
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
  std::string keyRestoreText(screens::kNoError);
  std::string number, text;
  app.Register("Demo", [&](forms::Application& a) {
    auto w = DemoWindow(a, keyRestoreText);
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
  if (argc > 1) {
    std::ofstream out(argv[1]);
    out << "Text1=" << number << "\nText2=" << text << "\n";
  }
  std::printf("forms demo ended\n");
  return 0;
}
