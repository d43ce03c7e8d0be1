#pragma once
// The event loop: one active window (plus modal boxes over it), one event at
// a time, each handler run to completion before the next event. Handlers say
// what should happen next (Next); the loop closes, hides and shows windows
// accordingly, so a handler that closes its window and shows another never
// runs on a discarded window, and every window shown is built and loaded
// afresh from its design.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/driver.h"
#include "forms/window.h"

namespace forms {

enum class MsgButtons { kOk, kYesNo };

// A modal view drawn over the whole screen that takes every key until it
// closes (the help text, a plot). The windows under it see no event, so
// focus, text, selection and scroll are as they were when it closes.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void Draw(ScreenBuffer& screen) const = 0;
  // False once the overlay is done.
  virtual bool HandleKey(const Key& key) = 0;
};

// The key that asks for help, whatever has the focus.
inline constexpr int kHelpKey = kKeyF1;
enum class MsgResult { kOk, kYes, kNo };

class Application {
 public:
  // Builds a window from its design, handlers attached; called each time it is shown.
  using Factory = std::function<std::unique_ptr<Window>(Application&)>;

  explicit Application(Driver& driver) : driver_(driver) {}

  void Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
  // The names registered, in alphabetical order.
  std::vector<std::string> Registered() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
  }

  // Shows window `first` and runs until a handler quits, the last window
  // closes, or the input ends.
  void Run(const std::string& first);
  // Shows window `name` as Next::Show would, without running the loop (tests, start-up).
  void Start(const std::string& name);
  // Draws, waits for one event and handles it; false once the loop is over.
  bool Step();
  bool Running() const { return running_; }
  // Does what `next` says, as the loop does after a handler.
  void Act(Next next) { Act(std::move(next), 0); }

  // What Ctrl+C and Ctrl+\ do, wherever the user is: the handler's Next is
  // acted on as a button's would be (a modal box open at the time closes with
  // its end-of-input answer when it says Quit). Without one, they end the loop.
  void OnInterrupt(std::function<Next()> handler) { onInterrupt_ = std::move(handler); }
  // Runs once when the program must end (a hang-up, a termination, the
  // terminal gone), before the loop ends.
  void OnTerminate(std::function<void(int signal)> handler) { onTerminate_ = std::move(handler); }
  // The signal that ended the loop (0 when none did): the program ends by it
  // once it has given the terminal back.
  int EndSignal() const { return endSignal_; }

  // Modal message box: `text` lines joined by carriage returns, a title and
  // the buttons. OK is default and cancel of its box; with Yes and No, Yes is
  // the default button and No the cancel button (Y and N their access keys).
  // When the input ends while it waits, it answers OK or No. Once it closes,
  // the focus is back where the user worked (Window::WorkingControl).
  MsgResult MessageBox(const std::string& text, MsgButtons buttons, const std::string& title);
  // Modal input box: the text typed on OK, empty text on Cancel (or end of input).
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial = "");

  // Shows `overlay` over the screen until it says it is done (or the input ends).
  void ShowOverlay(Overlay& overlay);

  // What the help key does: called with the active window and the control
  // the user works in (nullptr when none). Without one the key is dropped.
  using HelpProvider = std::function<void(Application&, Window&, Control*)>;
  void SetHelpProvider(HelpProvider provider) { help_ = std::move(provider); }

  // Hands the terminal to `child` (a shell, a command) and takes it back;
  // the screen is drawn again afterwards as it was.
  void RunOutside(const std::function<void()>& child);

  // The driver, for a caller that hands the terminal over itself (Suspend/Resume).
  Driver& Terminal() { return driver_; }

  // The window that receives input (the top one), nullptr when none.
  Window* Active() const;
  // A window that is open (visible or hidden), nullptr when not.
  Window* Find(const std::string& name) const;
  // The screen as last drawn.
  const ScreenBuffer& Screen() const { return screen_; }
  // Draws the windows into Screen() and presents it.
  void Render();
  // Names that Next asked for but no factory knows.
  const std::vector<std::string>& Unknown() const { return unknown_; }

 private:
  void Act(Next next, int depth);
  std::unique_ptr<Window> Build(const std::string& name);
  Next Dispatch(Window& w, const InputEvent& ev);
  void RunModal(Window& w);
  // Draws unless more input is already waiting: a burst of keys (a paste, a
  // held key) is drawn once, after its last key.
  void RenderUnlessBusy();
  // The answer to an interrupt or termination event.
  Next AnswerSignal(const InputEvent& ev);
  // The help key on `w` (a screen or a modal box) goes to the help provider.
  bool OfferedHelp(Window& w, const InputEvent& ev);

  Driver& driver_;
  std::map<std::string, Factory> factories_;
  std::vector<std::unique_ptr<Window>> windows_;  // bottom to top
  std::vector<Window*> modal_;
  std::vector<Overlay*> overlays_;
  HelpProvider help_;
  ScreenBuffer screen_;
  std::vector<std::string> unknown_;
  bool running_ = false;
  bool inputEnded_ = false;  // the input ended, or the program must end, inside a modal box
  std::function<Next()> onInterrupt_;
  std::function<void(int)> onTerminate_;
  bool interrupting_ = false;
  int endSignal_ = 0;
};

}  // namespace forms
