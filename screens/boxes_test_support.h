#pragma once
// One window with a numeric box, a title box and a file-name box, driven
// through the virtual driver as the user types: the fixture of the tests of
// the key filter and of the box values.

#include <memory>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/virtual_driver.h"
#include "screens/key_filter.h"
#include "screens/standard_controls.h"

namespace screens {

struct BoxFixture {
  forms::VirtualDriver driver;
  forms::Application app{driver};
  std::string keyRestoreText = "NO ERROR";
  forms::Window* window = nullptr;

  BoxFixture() {
    app.Register("Boxes", [this](forms::Application&) {
      auto w = std::make_unique<forms::Window>(forms::WindowDesign{
          "Boxes",
          "BOXES",
          1,
          1,
          20,
          70,
          {ValueBox("Text1", 1, 20, 16), ValueBox("Title", 4, 20, 40),
           ValueBox("Filename", 7, 20, 24), ContinueButton(12, 4), MainMenuButton(12, 22)}});
      AttachKeyFilter(*w, "Text1", keyRestoreText);
      AttachKeyFilter(*w, "Title", keyRestoreText, KeyFilter::kTitle);
      AttachKeyFilter(*w, "Filename", keyRestoreText, KeyFilter::kFileName);
      return w;
    });
    app.Start("Boxes");
    window = app.Active();
  }
  std::string Typed(const char* box, const std::vector<forms::Key>& keys) {
    (*window)(box).SetFocus();
    for (const forms::Key& k : keys) driver.Press(k);
    while (app.Step()) {
    }
    return (*window)(box).Text();
  }
};

inline std::vector<forms::Key> Chars(const std::string& s) {
  std::vector<forms::Key> keys;
  for (char32_t c : forms::DecodeUtf8(s)) keys.push_back(forms::KeyForChar(c));
  return keys;
}

}  // namespace screens
