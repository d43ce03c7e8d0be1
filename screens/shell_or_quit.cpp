/*
 * Builds a list of echo command lines and feeds them one by one to the command interpreter while
 * the terminal is handed over. ShellOrQuitLines composes the text, ShellOrQuit runs it, and Quit
 * and AskToQuit turn the quit mode into the answer a window's handler gives the event loop. In
 * shell mode an interactive interpreter follows, and a failure to start it is reported once the
 * terminal has come back.
 */
#include "screens/shell_or_quit.h"

#include "screens/conventions.h"
#include "screens/credits.h"

namespace screens {
namespace {

// Code page 437 double-line box characters.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA';

std::string BoxLine(char left, const std::string& inner, char right) {
  return "Echo" + std::string(15, ' ') + left + inner + right;
}

}  // namespace

std::vector<std::string> ShellOrQuitLines(ShellMode mode) {
  // Both modes clear the screen first and end with the credits; only the box in between depends on
  // the mode.
  std::vector<std::string> lines = {"CLS"};
  if (mode == ShellMode::kShell) {
    const std::string rule(42, kHorizontal), blank(42, ' ');
    // 42 characters, like `rule` and `blank`; another length would push the right border out of
    // line.
    const std::string text = "     Type 'Exit' to Return to VARDELO     ";
    lines.insert(
        lines.end(),
        {"Echo.", "Echo.", BoxLine(kTopLeft, rule, kTopRight), BoxLine(kVertical, blank, kVertical),
         BoxLine(kVertical, text, kVertical), BoxLine(kVertical, blank, kVertical),
         BoxLine(kBottomLeft, rule, kBottomRight), "Echo.", "Echo."});
  }
  // The first credit line has 16 spaces and the 4 characters of "By: ", which makes 20, so the
  // lines indented here start under its text.
  const std::string indent(20, ' ');
  lines.insert(
      lines.end(),
      {"echo" + std::string(21, ' ') + "VARDELO Iteractive Data Program", "echo.", "Echo.",
       "Echo" + std::string(16, ' ') + "By: " + kCreditLines[0], "Echo" + indent + kCreditLines[1],
       "Echo" + indent + kCreditLines[2], "Echo" + indent + kVersionText});
  return lines;
}

std::string NoShellMessage(const std::string& reason) {
  return Lines("The Command Interpreter could not be Started:", reason);
}

void ShellOrQuit(AppContext& ctx, ShellMode mode) {
  // One hand-over for every line, so the banner and the credits stay on the
  // normal screen together.
  if (mode == ShellMode::kQuit) ctx.interpreter.KeepTerminalReleased();
  // Declared outside the block so that the result outlives the hand-over and can be examined after
  // it.
  sys::CommandResult shell;
  {
    sys::ReleasedTerminal released(ctx.interpreter);
    for (const std::string& line : ShellOrQuitLines(mode)) ctx.interpreter.Run(line);
    if (mode == ShellMode::kShell) shell = ctx.interpreter.RunInteractive();
  }
  // Said on the screen taken back, where the user looks for it.
  if (shell.outcome == sys::CommandResult::Outcome::kFailedToStart) {
    ShowError(ctx.app, NoShellMessage(shell.status.message()));
  }
}

forms::Next Quit(AppContext& ctx) {
  ShellOrQuit(ctx, ShellMode::kQuit);
  return forms::Next::Quit();
}

forms::Next AskToQuit(AppContext& ctx) {
  forms::MsgResult answer =
      ctx.app.MessageBox(Lines("Are you sure you want to quit?.", "(Did you save your data?)"),
                         forms::MsgButtons::kYesNo, std::string(kErrorTitle));
  // Whatever is not a plain Yes keeps the program running.
  if (answer != forms::MsgResult::kYes) return forms::Next::Stay();
  return Quit(ctx);
}

}  // namespace screens
