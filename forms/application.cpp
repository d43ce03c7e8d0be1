/*
 * Keeps a stack of open windows and drives it from one stream of input events. Step draws, reads
 * one event and lets the top window, or the help or signal handler, answer it. Act applies the
 * returned Next only after that handler has returned, so the loop does not destroy a window whose
 * code is still running. Boxes and overlays run a nested loop on the same driver inside the
 * handler that opened them. When the input or the program ends in there, inputEnded_ carries that
 * out to Step.
 */
#include "forms/application.h"

#include <algorithm>
#include <optional>

namespace forms {

namespace {

// A Load that keeps sending the loop on to other windows would never settle.
constexpr int kMaxChainedShows = 16;

// CR, LF and CR LF each end one line. Trailing empty lines are dropped, but one line is left even
// for empty text, so "a\r\nb\r" gives a and b.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

int Columns(const std::string& s) { return static_cast<int>(DecodeUtf8(s).size()); }

// Lines wider than `width` columns go on over the next lines, broken at the
// last blank that fits (anywhere when none does), so that a long path does
// not hide the reason after it.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int width) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::u32string rest = DecodeUtf8(line);
    while (static_cast<int>(rest.size()) > width) {
      // The search starts at index width, not width - 1, because a blank there still leaves a
      // piece of exactly width characters before it. With 74 columns, a line whose blanks stand at
      // 63, 66, 71 and 76 is cut at 71.
      size_t cut = rest.rfind(U' ', static_cast<size_t>(width));
      if (cut == std::u32string::npos || cut == 0) cut = static_cast<size_t>(width);
      out.push_back(EncodeUtf8(rest.substr(0, cut)));
      rest.erase(0, rest[cut] == U' ' ? cut + 1 : cut);
    }
    out.push_back(EncodeUtf8(rest));
  }
  return out;
}

}  // namespace

std::unique_ptr<Window> Application::Build(const std::string& name) {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    unknown_.push_back(name);
    return nullptr;
  }
  return it->second(*this);
}

void Application::Start(const std::string& name) {
  // Set before Act, because the first window's Load may itself answer Quit or Close, which must be
  // able to clear it again.
  running_ = true;
  Act(Next::Show(name), 0);
}

void Application::Run(const std::string& first) {
  Start(first);
  while (Step()) {
  }
}

Window* Application::Active() const { return windows_.empty() ? nullptr : windows_.back().get(); }

Window* Application::Find(const std::string& name) const {
  for (auto& w : windows_)
    if (w->Name() == name) return w.get();
  return nullptr;
}

void Application::Act(Next next, int depth) {
  // Show, ShowOver and the fallback of Reveal pass on depth + 1, so a chain handles depths 0 to 16
  // and is then cut, with the last window shown left open.
  if (depth > kMaxChainedShows) return;
  switch (next.kind) {
    case Next::Kind::kStay:
      return;
    case Next::Kind::kQuit:
      windows_.clear();
      running_ = false;
      return;
    case Next::Kind::kClose:
      if (!windows_.empty()) windows_.pop_back();
      if (windows_.empty()) {
        running_ = false;
      } else {
        windows_.back()->SetVisible(true);
      }
      return;
    case Next::Kind::kShow:
    case Next::Kind::kShowOver: {
      // The new window is built before the old one goes, so an unknown name
      // leaves the screen as it was.
      std::unique_ptr<Window> w = Build(next.window);
      if (!w) return;
      if (!windows_.empty()) {
        if (next.kind == Next::Kind::kShow)
          windows_.pop_back();
        else
          windows_.back()->SetVisible(false);
      }
      // A window is open once: an older, hidden copy of it goes.
      std::erase_if(windows_, [&](const auto& open) { return open->Name() == next.window; });
      // Pushed only after the erase above, which goes by name and would otherwise remove the new
      // window too.
      windows_.push_back(std::move(w));
      Window& shown = *windows_.back();
      shown.SetVisible(true);
      // Load runs before the inner Act is entered, so whatever that does to this window happens
      // after its Load has returned; shown must not be used afterwards.
      Act(shown.Load(), depth + 1);
      return;
    }
    case Next::Kind::kReveal: {
      auto it = std::find_if(windows_.begin(), windows_.end(),
                             [&](const auto& w) { return w->Name() == next.window; });
      if (it == windows_.end() || it == windows_.end() - 1) {
        // Not open (or it is the current one): show it afresh instead.
        Act(Next::Show(next.window), depth + 1);
        return;
      }
      // Only the current window is discarded. Others between it and the revealed one stay in the
      // stack below, and Load is not run again.
      windows_.pop_back();
      auto again = std::find_if(windows_.begin(), windows_.end(),
                                [&](const auto& w) { return w->Name() == next.window; });
      std::unique_ptr<Window> w = std::move(*again);
      windows_.erase(again);
      w->SetVisible(true);
      windows_.push_back(std::move(w));
      return;
    }
  }
}

void Application::Render() {
  screen_.Clear();
  // Windows are painted bottom to top and one is told that it is active: the innermost modal box
  // if there is one, else the top window.
  Window* top = modal_.empty() ? Active() : modal_.back();
  for (auto& w : windows_)
    if (w->Visible()) w->Draw(screen_, w.get() == top);
  for (Window* m : modal_) m->Draw(screen_, m == top);
  for (Overlay* o : overlays_) {
    screen_.HideCursor();
    o->Draw(screen_);
  }
  driver_.Present(screen_);
}

Next Application::Dispatch(Window& w, const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::kKey:
      return w.HandleKey(ev.key);
    case InputEvent::Kind::kClick:
      if (!w.Frame().Contains(ev.row, ev.col)) return Next::Stay();
      return w.HandleClick(ev.row, ev.col);
    default:
      return Next::Stay();
  }
}

namespace {

bool IsSignal(const InputEvent& ev) {
  return ev.kind == InputEvent::Kind::kInterrupt || ev.kind == InputEvent::Kind::kTerminate;
}

}  // namespace

void Application::RenderUnlessBusy() {
  if (!driver_.InputPending()) Render();
}

Next Application::AnswerSignal(const InputEvent& ev) {
  if (ev.kind == InputEvent::Kind::kInterrupt && onInterrupt_) {
    // A second Ctrl+C while the first is being answered changes nothing.
    if (interrupting_) return Next::Stay();
    // Stays set while the handler runs a modal box of its own, whose loop can call back into this
    // function.
    interrupting_ = true;
    Next next = onInterrupt_();
    interrupting_ = false;
    return next;
  }
  // The first ending signal is kept. It is recorded before onTerminate_ runs, so another one
  // arriving inside that handler does not start it again.
  if (endSignal_ == 0) {
    endSignal_ = ev.signal;
    if (ev.kind == InputEvent::Kind::kTerminate && onTerminate_) onTerminate_(ev.signal);
  }
  return Next::Quit();
}

bool Application::Step() {
  if (!running_ || windows_.empty()) {
    running_ = false;
    return false;
  }
  RenderUnlessBusy();
  InputEvent ev = driver_.NextEvent();
  if (ev.kind == InputEvent::Kind::kEnd) {
    running_ = false;
    return false;
  }
  Window& active = *windows_.back();
  if (IsSignal(ev))
    Act(AnswerSignal(ev), 0);
  else if (!OfferedHelp(active, ev))
    Act(Dispatch(active, ev), 0);
  // Set by a box or overlay that ran inside the handler above; it is looked at only now, after the
  // handler's Next has been applied.
  if (inputEnded_) running_ = false;
  return running_;
}

bool Application::OfferedHelp(Window& w, const InputEvent& ev) {
  // Only the bare key counts; with a modifier, or without a provider, it goes on to the window as
  // an ordinary key.
  if (!help_ || ev.kind != InputEvent::Kind::kKey || ev.key.code != kHelpKey || ev.key.alt ||
      ev.key.ctrl || ev.key.shift)
    return false;
  help_(*this, w, w.WorkingControl());
  return true;
}

// Runs a nested loop until a handler of w answers Close or the input ends. Other answers are not
// acted on: the box just stays open. If inputEnded_ is already set, no event is read and the
// caller keeps the result it had preset.
void Application::RunModal(Window& w) {
  // The user goes on where they were once the box is answered.
  Window* under = modal_.empty() ? Active() : modal_.back();
  Control* working = under ? under->WorkingControl() : nullptr;
  modal_.push_back(&w);
  Next n = w.Load();
  while (n.kind != Next::Kind::kClose && !inputEnded_) {
    RenderUnlessBusy();
    InputEvent ev = driver_.NextEvent();
    if (ev.kind == InputEvent::Kind::kEnd) {
      inputEnded_ = true;
      break;
    }
    if (IsSignal(ev)) {
      // The windows below are busy in the handler that opened this box: the
      // loop ends once that handler has returned.
      if (AnswerSignal(ev).kind == Next::Kind::kQuit) inputEnded_ = true;
      continue;
    }
    if (!OfferedHelp(w, ev)) n = Dispatch(w, ev);
  }
  modal_.pop_back();
  if (working) under->ReturnFocus(*working);
}

MsgResult Application::MessageBox(const std::string& text, MsgButtons buttons,
                                  const std::string& title) {
  // The box's frame, margins and labels take six columns of the screen.
  std::vector<std::string> lines = WrapLines(SplitLines(text), kScreenColumns - 6);
  int textWidth = 0;
  for (const auto& l : lines) textWidth = std::max(textWidth, Columns(l));
  // The widest of text, title and a minimum decides. "Quit?" under the title ASK needs 11 columns
  // for each, so the minimum of 32 applies.
  int width = std::clamp(std::max({textWidth + 6, Columns(title) + 8, 32}), 0, kScreenColumns);
  // The seven extra rows are two for the frame, one above the text, one between text and buttons,
  // and three for the buttons.
  int height = std::min(kScreenRows, static_cast<int>(lines.size()) + 7);
  WindowDesign design{
      "MessageBox", title, (kScreenRows - height) / 2, (kScreenColumns - width) / 2, height,
      width,        {}};
  int inner = width - 2;
  for (size_t i = 0; i < lines.size(); ++i)
    design.controls.push_back(
        Label("Label" + std::to_string(i + 1), 1 + static_cast<int>(i), 2, 1, inner - 4, lines[i]));
  int buttonRow = static_cast<int>(lines.size()) + 2;
  // What the caller gets when RunModal ends without a click.
  MsgResult result = buttons == MsgButtons::kOk ? MsgResult::kOk : MsgResult::kNo;
  if (buttons == MsgButtons::kOk) {
    design.controls.push_back(
        Button("OK", buttonRow, (inner - 10) / 2, 3, 10, "OK").Default().Cancel());
  } else {
    design.controls.push_back(Button("Yes", buttonRow, inner / 2 - 12, 3, 10, "&Yes").Default());
    design.controls.push_back(Button("No", buttonRow, inner / 2 + 2, 3, 10, "&No").Cancel());
  }
  Window box(design);
  box.OnClick("OK", [&](Control&) {
    result = MsgResult::kOk;
    return Next::Close();
  });
  box.OnClick("Yes", [&](Control&) {
    result = MsgResult::kYes;
    return Next::Close();
  });
  box.OnClick("No", [&](Control&) {
    result = MsgResult::kNo;
    return Next::Close();
  });
  RunModal(box);
  return result;
}

std::string Application::InputBox(const std::string& prompt, const std::string& title,
                                  const std::string& initial) {
  const int width = 66, height = 14;
  WindowDesign design{
      "InputBox", title, (kScreenRows - height) / 2, (kScreenColumns - width) / 2, height,
      width,      {}};
  design.controls = {
      Label("Prompt", 1, 2, 5, 46, prompt), Button("OK", 1, 51, 3, 11, "OK").Default().Tab(1),
      Button("Cancel", 5, 51, 3, 11, "Cancel").Cancel().Tab(2),
      TextBox("Text", 8, 2, 3, 60).Tab(0),  // the box has the focus first
  };
  // Index 3 is the text box, so this has to follow the order of the list above.
  design.controls[3].caption = initial;
  std::string result;
  Window box(design);
  box.OnClick("OK", [&](Control&) {
    result = box("Text").Text();
    return Next::Close();
  });
  box.OnClick("Cancel", [&](Control&) {
    result.clear();
    return Next::Close();
  });
  RunModal(box);
  return result;
}

void Application::ShowOverlay(Overlay& overlay) {
  overlays_.push_back(&overlay);
  std::optional<InputEvent> signal;
  for (;;) {
    Render();
    InputEvent ev = driver_.NextEvent();
    if (ev.kind == InputEvent::Kind::kEnd) {
      inputEnded_ = true;
      break;
    }
    if (IsSignal(ev)) {
      // The overlay gives way: the question or the rescue concerns the screen below.
      signal = ev;
      break;
    }
    if (ev.kind == InputEvent::Kind::kKey && !overlay.HandleKey(ev.key)) break;
  }
  // Taken off before the signal is answered, because Render paints overlays last and would cover
  // the question an interrupt handler asks.
  overlays_.pop_back();
  // As in a modal box, the handler that showed the overlay returns first.
  if (signal && AnswerSignal(*signal).kind == Next::Kind::kQuit) inputEnded_ = true;
}

void Application::RunOutside(const std::function<void()>& child) {
  driver_.Suspend();
  child();
  driver_.Resume();
}

}  // namespace forms
