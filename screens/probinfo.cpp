/*
 * Builds the screen that takes the problem's title and its two option choices, secondary
 * compression and continuation output. The design ties the controls to fields of the problem data,
 * and the same design then makes both the window and the table that moves values between the two.
 * Titles are kept as code page 437 bytes and typed as UTF-8, so they are converted both ways, and
 * a character without a usable byte is refused with a message. A restart run gets a smaller form
 * without the secondary compression choice and leads on to a different next screen.
 */
#include "screens/probinfo.h"

#include "forms/screen_buffer.h"
#include "screens/conventions.h"
#include "screens/screen_design.h"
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
  // Only the upper half is searched, as printable ASCII has the same code in both sets. For
  // example, U+00E9 is found at byte 0x82.
  for (int byte = 0x80; byte <= 0xFF; ++byte)
    if (sys::Cp437ToUnicode(static_cast<unsigned char>(byte)) == ch) return byte;
  // Control characters, 0x7F and characters outside the code page end here.
  return -1;
}

std::string TitleMessage(const std::string& refused) {
  // A control character does not show: it is named by its code.
  unsigned char first = refused.empty() ? 0 : static_cast<unsigned char>(refused[0]);
  // Testing the first byte is enough: in UTF-8 a character of several bytes starts at 0xC2 or
  // above, so it is never taken for a control character. A tab gives "of Code 9".
  std::string shown = first < 0x20 || first == 0x7F ? "of Code " + std::to_string(first) : refused;
  return Lines("The Problem Description can't contain the Character " + shown + " ,",
               "please Remove it or Replace it.");
}

}  // namespace

// Returns the first character that cannot be stored, as UTF-8, or an empty string when the whole
// title converts.
std::string EncodeTitle(std::string_view typed, std::string& bytes) {
  std::string out;
  for (char32_t ch : forms::DecodeUtf8(typed)) {
    int byte = TitleByte(ch);
    if (byte < 0) return forms::EncodeUtf8(std::u32string(1, ch));
    out += static_cast<char>(byte);
  }
  // Assigned only after every character has passed, so a refused title leaves the caller's bytes
  // as they were.
  bytes = std::move(out);
  return "";
}

std::string DecodeTitle(std::string_view bytes) { return sys::Cp437ToUtf8(bytes); }

// The design holds pointers and references into `pd`, so `pd` must outlive the design and whatever
// is built from it.
ScreenDesign ProbinfoDesign(data::ProblemData& pd) {
  return {
      "Probinfo",
      "PROBLEM DESCRIPTION/INFORMATION",
      2,
      0,
      23,
      80,
      {
          Label("Label3", 1, 4, 1, 20, "Problem Description:").Blue(),
          Stores(forms::TextBox("Text1", 0, 24, 3, 49).Tab(0),
                 Text{&pd.ProblemTitle, DecodeTitle,
                      [](std::string_view typed, std::string& bytes) {
                        std::string refused = EncodeTitle(typed, bytes);
                        return refused.empty() ? "" : TitleMessage(refused);
                      }}),
          Frame("Frame1", 4, 4, 7, 52, "Secondary Compression Option").Tab(20),
          // A restart's secondary compression is the run's own: Load leaves the option as
          // designed, and storing it gives the defaults.
          Stores(Option("Option1", 0, 1, 6, 1, 43, "Do not Simulate Secondary Compression")
                     .In("Frame1")
                     .Selected()
                     .Tab(1),
                 Choice{.target = &pd.SecondaryCompression,
                        .codes = {0, 1},
                        .whenNone = 1,
                        .loadUnknown = 0,
                        .undoUnknown = 0,
                        .loadWhen = [&pd] { return pd.RestartMode != 1; }}),
          Option("Option1", 1, 3, 6, 1, 43, "Simulate Secondary Compression").In("Frame1").Tab(2),
          Frame("Frame2", 12, 4, 9, 52, "Select Desired Option").Tab(21),
          Stores(Option("Option2", 0, 1, 6, 1, 44, "Do Not Save Output in Continuation ")
                     .In("Frame2")
                     .Selected()
                     .Tab(4),
                 Choice{.target = &pd.ContinuationOption,
                        .codes = {1, 2},
                        .whenNone = 1,
                        .loadUnknown = 0,
                        .undoUnknown = 1}),
          Label("Label1", 2, 10, 1, 16, "File for Restart").In("Frame2").Tab(22),
          Option("Option2", 1, 4, 6, 1, 44, "Save Output in Continuation File").In("Frame2").Tab(3),
          Label("Label2", 5, 10, 1, 11, "for Restart").In("Frame2").Tab(23),
          ContinueButton(4, 61).Tab(5),
          MainMenuButton(8, 61, 12).Tab(6),
          UndoButton(12, 61).Tab(7),
      }};
}

// The callbacks set up here keep a reference to the problem in `ctx`, which must therefore outlive
// the window.
std::unique_ptr<forms::Window> MakeProbinfo(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = ProbinfoDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  auto table = TableOf(*w, design);
  // Without secondary compression every material takes the default ratios.
  table->AfterStore([&pd] {
    // With secondary compression simulated, the materials keep the ratios they have.
    if (pd.SecondaryCompression != 0) return;
    data::ApplySecondaryCompressionDefaults(pd);
    pd.IncompFoundation[data::kSecondaryCompressionPressure] = 0;
  });
  // A title typed and not yet stored is kept when the program must end now;
  // the options are not, as storing them may replace the materials' ratios.
  ScreenRules rules =
      TableScreen(*w, table, pd.KeyRestoreText, {Fill::kAlways, {}, [&pd](forms::Window& self) {
                                                   // The mode is tested each time this callback runs,
                                                   // not once when the window is made, so both branches
                                                   // set the window's size and place.
                                                   if (pd.RestartMode == 1) {
                                                     // A restart adds fill only: its secondary
                                                     // compression is the run's own.
                                                     self.Move(3, 1, 17, 78);
                                                     self("Frame1").SetEnabled(false);
                                                     self("Frame1").SetVisible(false);
                                                     self("Option1", 0).SetVisible(false);
                                                     self("Option1", 1).SetVisible(false);
                                                     forms::Control& frame2 = self("Frame2");
                                                     // Moves the remaining frame from row 12 to row 4,
                                                     // where the hidden one stood; its 9 rows then fit
                                                     // the window's 17.
                                                     frame2.Move(4, frame2.Col());
                                                   } else {
                                                     self.Move(1, 1, 23, 78);
                                                     data::DeriveSecondaryCompression(pd);
                                                   }
                                                   return Next::Stay();
                                                 }});
  // The mode is read when the user moves on, so the choice follows its value at that moment.
  rules.next = [&pd]() { return Next::Show(pd.RestartMode == 1 ? "Nndmtype" : "Execdata"); };
  rules.menu = [&pd]() { return Next::Show(MenuName(pd.RestartMode)); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
