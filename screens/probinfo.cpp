#include "screens/probinfo.h"

#include "forms/screen_buffer.h"
#include "screens/conventions.h"
#include "system/cp437.h"

namespace screens {
namespace {

using forms::Frame;
using forms::Label;
using forms::Next;
using forms::Option;

// The code page 437 byte of `ch`, or -1 when the title line cannot carry it.
int TitleByte(char32_t ch) {
  if (ch == U'\'') return -1;  // it would end the title early
  if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
  for (int byte = 0x80; byte <= 0xFF; ++byte)
    if (sys::Cp437ToUnicode(static_cast<unsigned char>(byte)) == ch) return byte;
  return -1;
}

std::string TitleMessage(const std::string& refused) {
  // A control character does not show: it is named by its code.
  unsigned char first = refused.empty() ? 0 : static_cast<unsigned char>(refused[0]);
  std::string shown = first < 0x20 || first == 0x7F ? "of Code " + std::to_string(first) : refused;
  return Lines("The Problem Description can't contain the Character " + shown + " ,",
               "please Remove it or Replace it.");
}

}  // namespace

std::string EncodeTitle(std::string_view typed, std::string& bytes) {
  std::string out;
  for (char32_t ch : forms::DecodeUtf8(typed)) {
    int byte = TitleByte(ch);
    if (byte < 0) return forms::EncodeUtf8(std::u32string(1, ch));
    out += static_cast<char>(byte);
  }
  bytes = std::move(out);
  return "";
}

std::string DecodeTitle(std::string_view bytes) { return sys::Cp437ToUtf8(bytes); }

forms::WindowDesign ProbinfoDesign() {
  return {
      "Probinfo",
      "PROBLEM DESCRIPTION/INFORMATION",
      2,
      0,
      23,
      80,
      {
          Label("Label3", 1, 4, 1, 20, "Problem Description:").Blue(),
          forms::TextBox("Text1", 0, 24, 3, 49).Tab(0),
          Frame("Frame1", 4, 4, 7, 52, "Secondary Compression Option").Tab(20),
          Option("Option1", 0, 1, 6, 1, 43, "Do not Simulate Secondary Compression")
              .In("Frame1")
              .Selected()
              .Tab(1),
          Option("Option1", 1, 3, 6, 1, 43, "Simulate Secondary Compression").In("Frame1").Tab(2),
          Frame("Frame2", 12, 4, 9, 52, "Select Desired Option").Tab(21),
          Option("Option2", 0, 1, 6, 1, 44, "Do Not Save Output in Continuation ")
              .In("Frame2")
              .Selected()
              .Tab(4),
          Label("Label1", 2, 10, 1, 16, "File for Restart").In("Frame2").Tab(22),
          Option("Option2", 1, 4, 6, 1, 44, "Save Output in Continuation File").In("Frame2").Tab(3),
          Label("Label2", 5, 10, 1, 11, "for Restart").In("Frame2").Tab(23),
          ContinueButton(4, 61).Tab(5),
          MainMenuButton(8, 61, 12).Tab(6),
          UndoButton(12, 61).Tab(7),
      }};
}

std::unique_ptr<forms::Window> MakeProbinfo(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(ProbinfoDesign());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;

  w->OnLoad([&pd](forms::Window& self) {
    if (pd.RestartMode == 1) {
      // A restart adds fill only: its secondary compression is the run's own.
      self.Move(3, 1, 17, 78);
      self("Frame1").SetEnabled(false);
      self("Frame1").SetVisible(false);
      self("Option1", 0).SetVisible(false);
      self("Option1", 1).SetVisible(false);
      forms::Control& frame2 = self("Frame2");
      frame2.Move(4, frame2.Col());
    } else {
      self.Move(1, 1, 23, 78);
      data::DeriveSecondaryCompression(pd);
      self("Option1", pd.SecondaryCompression == 1 ? 1 : 0).SetValue(true);
    }
    self("Option2", pd.ContinuationOption == 2 ? 1 : 0).SetValue(true);
    self("Text1").SetText(DecodeTitle(pd.ProblemTitle));
    return Next::Stay();
  });

  AttachKeyFilter(*w, "Text1", pd.KeyRestoreText, KeyFilter::kTitle);

  ScreenRules rules;
  rules.checks = [win]() {
    std::string bytes;
    std::string refused = EncodeTitle((*win)("Text1").Text(), bytes);
    return refused.empty() ? Failure{} : Failure{TitleMessage(refused), "Text1"};
  };
  rules.store = [&pd, win]() {
    if ((*win)("Option1", 0).Value()) {
      pd.SecondaryCompression = 0;
      data::ApplySecondaryCompressionDefaults(pd);
      pd.IncompFoundation[7] = 0;
    } else {
      pd.SecondaryCompression = 1;
    }
    pd.ContinuationOption = (*win)("Option2", 0).Value() ? 1 : 2;
    EncodeTitle((*win)("Text1").Text(), pd.ProblemTitle);
    return true;
  };
  rules.next = [&pd]() { return Next::Show(pd.RestartMode == 1 ? "Nndmtype" : "Execdata"); };
  rules.menu = [&pd]() { return Next::Show(MenuName(pd.RestartMode)); };
  rules.undo = [&pd, win]() {
    (*win)("Option1", pd.SecondaryCompression == 1 ? 1 : 0).SetValue(true);
    (*win)("Option2", pd.ContinuationOption == 1 ? 0 : 1).SetValue(true);
    (*win)("Text1").SetText(DecodeTitle(pd.ProblemTitle));
  };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
