#pragma once
// `Probinfo`, the problem description screen: the title of every data file,
// the secondary-compression option and the continuation-file option. It is
// also the first screen of the restart sequence, without the
// secondary-compression choice.

#include <memory>
#include <string>
#include <string_view>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

// The description as the data file holds it: one code page 437 byte per
// character, the code page the program has always written. On success
// `bytes` holds the encoded text and the result is empty; otherwise the
// result is the first character (UTF-8) that has no byte of its own or would
// break the title line (the single quote that delimits it, control
// characters), and `bytes` is unchanged.
std::string EncodeTitle(std::string_view typed, std::string& bytes);
// The stored description as the box shows it (UTF-8).
std::string DecodeTitle(std::string_view bytes);

ScreenDesign ProbinfoDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeProbinfo(AppContext& ctx);

}  // namespace screens
