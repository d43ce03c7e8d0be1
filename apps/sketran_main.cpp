// SKETRAN: plots the three results files of one KAVRO run.
#include <unistd.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graphics.h"
#include "plotter/sketran.h"
#include "shipped/shipped_files.h"
#include "system/printable_text.h"

int main(int argc, char** argv) {
  // Matches only when it is the sole argument; with anything beside it, the text goes on to the
  // option parser below.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "sketran " KV_VERSION_STRING "\n";
    return 0;
  }
  // Fonts the current folder lacks come from the share folder beside the program.
  shipped::SetShareFolder(shipped::ShareFolderBeside(shipped::RunningProgram()));
  graphics::DeviceOptions devices;
  plotter::SketranOptions options;
  std::string message;
  // Help and errors return inside the switch, so the graphics object is built only for a real run.
  switch (plotter::TakeSketranOptions(argc, argv, devices, options, message)) {
    case graphics::OptionsResult::kHelp:
      std::cout << graphics::DeviceOptionsHelp() << '\n';
      return 0;
    case graphics::OptionsResult::kError:
      std::cerr
          << "sketran: " << sys::Printable(message)
          << "\nUsage: sketran [OPTIONS] BASENAME [/C | /D | /E]   (sketran --help tells more)\n";
      return 2;
    case graphics::OptionsResult::kOk:
      break;
  }
  graphics::Graphics graphics(devices);
  // Copied after the option call, so the list holds argv and argc as that call left them.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Needs a terminal at both ends: with input from /dev/null or output to a pipe it is false.
  options.answersEchoed = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  std::string failure;
  const int status =
      plotter::RunSketran(arguments, graphics, std::cin, std::cout, options, &failure);
  // The message goes to stderr apart from the plotter's output, and the exit status comes from the
  // run alone, not from this text.
  if (!failure.empty()) std::cerr << "sketran: " << sys::Printable(failure) << '\n';
  return status;
}
