#pragma once
// A window: its caption and place, its controls, the focus, and the routing
// of keys and clicks to them. Keys go in three phases, so that Enter, Esc,
// Tab and the Alt access keys work whatever has the focus:
//   1. the window: Tab / Shift+Tab, Enter (focused button, else the default
//      button), Esc (the cancel button), Alt+letter (the access key; a plain
//      letter too while a button has the focus); Enter, Esc and the access
//      keys leave the focus where it is, so the user goes on in the same box;
//   2. the focused control (Control::TakeKey): KeyDown (for every kind),
//      the control's own editing or movement, Change, then for a text box
//      KeyUp of the same control (even if the focus moved);
//   3. nothing is left over: unused keys are dropped.
// Handlers return what should happen next; the application acts on it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"
#include "forms/next.h"

namespace forms {

class Application;

// Key-down and key-up arguments; a KeyDown handler may set `code` to 0 to
// take the key: neither the control nor the KeyDown handlers added after
// it see the key then (a text box's KeyUp still does, with the key's code).
struct KeyArgs {
  int code = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  static KeyArgs Of(const Key& key) { return {key.code, key.shift, key.ctrl, key.alt}; }
};

using LoadHandler = std::function<Next(Window&)>;
// Click, Change, LostFocus: the control (for arrays its Index() tells the element).
using ControlHandler = std::function<Next(Control&)>;
using KeyHandler = std::function<Next(Control&, KeyArgs&)>;

// One window as designed: the table a screen declares.
struct WindowDesign {
  std::string name;
  std::string caption;
  int row = 0, col = 0, height = kScreenRows, width = kScreenColumns;
  std::vector<ControlDesign> controls;
};

class Window {
 public:
  explicit Window(const WindowDesign& design);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  int Row() const { return row_; }
  int Col() const { return col_; }
  int Height() const { return height_; }
  int Width() const { return width_; }
  void Move(int row, int col, int height, int width);
  // The whole 80 x 25 screen; Move ends it.
  void Maximise() { maximised_ = true; }
  bool Maximised() const { return maximised_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  // The outer rectangle (border included) on the screen.
  Rect Frame() const;

  // The control `name` (element `index` of an array). A name the window does
  // not have gives a detached hidden control and is recorded in Missing(),
  // so a slip in a screen shows in its tests instead of crashing.
  Control& operator()(std::string_view name, int index = -1);
  // The same control as its own kind (control_kinds.h), for what only that
  // kind has: Get<ListControl>("List1").AddItem(...). A name of another kind
  // is recorded in Missing() too, and gives a detached control of `Kind`.
  template <class Kind>
  Kind& Get(std::string_view name, int index = -1) {
    if (auto* k = dynamic_cast<Kind*>(Find(name, index))) return *k;
    auto stand = std::make_unique<Kind>(this, MissingDesign(), -1);
    Kind& ref = *stand;
    Detach(name, index, std::move(stand));
    return ref;
  }
  Control* Find(std::string_view name, int index = -1);
  // Creates element `index` of the array `name` as a copy of its lowest
  // element, hidden, at the same place; returns the existing one if present.
  Control& AddElement(std::string_view name, int index);
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  const std::vector<std::string>& Missing() const { return missing_; }
  // The element of the option array `name` that is selected, -1 when none.
  int SelectedIndex(std::string_view name) const;

  // The handlers of a control's events. A control may have several for one
  // event: they run in the order they were added, and the first result
  // other than Stay is what the event asks for. A KeyDown handler that asks
  // for more than Stay, or takes the key (KeyArgs), ends the key there.
  void OnLoad(LoadHandler h) { onLoad_ = std::move(h); }
  void OnClick(std::string name, ControlHandler h) {
    onClick_[std::move(name)].push_back(std::move(h));
  }
  void OnChange(std::string name, ControlHandler h) {
    onChange_[std::move(name)].push_back(std::move(h));
  }
  void OnLostFocus(std::string name, ControlHandler h) {
    onLostFocus_[std::move(name)].push_back(std::move(h));
  }
  void OnKeyDown(std::string name, KeyHandler h) {
    onKeyDown_[std::move(name)].push_back(std::move(h));
  }
  void OnKeyUp(std::string name, KeyHandler h) {
    onKeyUp_[std::move(name)].push_back(std::move(h));
  }
  // What the window keeps of what was typed when the program must end while
  // it is shown (a hang-up): its boxes into their stores, without checks.
  void OnAbandon(std::function<void()> h) { onAbandon_ = std::move(h); }
  void Abandon() {
    if (onAbandon_) onAbandon_();
  }

  Control* Focused() const { return focused_; }
  // Gives `c` the focus (LostFocus fires on the control that had it); a text
  // box gets the cursor after its text.
  void SetFocus(Control& c);
  // Gives `c` the focus as Tab brings it there: a text box with its whole
  // text selected, so that what the user types next replaces it. This is
  // the call that sends the user to a box after a message (the box a failed
  // check names); unknown names are recorded in Missing() as operator() does.
  void TabTo(Control& c);
  void TabTo(std::string_view name, int index = -1) { TabTo((*this)(name, index)); }
  // The first control in tab order that can take the focus, entered as Tab would.
  void FocusFirst();
  // Where the user works: the focused control, or while a click on a button
  // runs, the control that had the focus before the click. A modal box
  // gives the focus back to it when it closes.
  Control* WorkingControl() const;
  // Gives the focus back to `c` as it was: the cursor and selection of a
  // text box stay where the user left them.
  void ReturnFocus(Control& c);
  // The controls that can take the focus, in tab order, an option group
  // represented by its selected button (or its first when none is selected).
  std::vector<Control*> TabStops() const;
  // Every control in tab order (ties in declaration order).
  std::vector<Control*> InTabOrder() const;
  Control* DefaultButton() const;
  Control* CancelButton() const;

  // Runs Load; called by the application when the window is shown.
  Next Load();
  Next HandleKey(const Key& key);
  Next HandleClick(int row, int col);
  // Clicks a button (or selects an option) with the mouse: the focus goes to
  // it, and back to WorkingControl() if the handler shows a modal box.
  // Next of its handler.
  Next Click(Control& c);
  // Runs a button from the keyboard (Enter, Esc, an access key): the focus
  // stays where it is. Options are selected and take the focus.
  Next Press(Control& c);

  void Draw(ScreenBuffer& screen, bool active) const;
  // Screen origin of row 0, column 0 of the client area.
  int ClientRow() const;
  int ClientCol() const;

  // Called by controls whose value changed (also when set by a handler); the
  // result of the handlers is kept for the event loop.
  void FireChange(Control& c);
  void FireClick(Control& c);
  // The KeyDown and KeyUp handlers of `c`, run by the control that takes a
  // key; what they asked for.
  Next FireKeyDown(Control& c, KeyArgs& args);
  Next FireKeyUp(Control& c, KeyArgs& args);
  // Keeps `n` for the event loop unless an earlier result of the same event
  // asked for more than Stay.
  void Keep(Next n);
  // The first non-stay result handlers gave while an event ran; cleared.
  Next TakePending();
  bool FocusSetByHandler() const { return focusSetByHandler_; }

 private:
  using ControlHandlers = std::map<std::string, std::vector<ControlHandler>, std::less<>>;
  using KeyHandlers = std::map<std::string, std::vector<KeyHandler>, std::less<>>;
  Control& Add(ControlDesign design);
  static ControlDesign MissingDesign();
  // Records `name` as missing and keeps `stand` as its stand-in.
  void Detach(std::string_view name, int index, std::unique_ptr<Control> stand);
  void Focus(Control& c, FocusEntry entry);
  void MoveFocus(bool backwards);
  void Fire(const ControlHandlers& handlers, Control& c);

  std::string name_, caption_;
  int row_, col_, height_, width_;
  bool maximised_ = false;
  bool visible_ = true;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::string> missing_;
  std::vector<std::unique_ptr<Control>> detached_;  // stand-ins for missing names
  Control* focused_ = nullptr;
  Control* clickedFrom_ = nullptr;  // the focus before the button click that runs now
  bool focusSetByHandler_ = false;
  int depth_ = 0;  // nesting of Change handlers fired by property setters
  Next pending_;
  LoadHandler onLoad_;
  std::function<void()> onAbandon_;
  ControlHandlers onClick_, onChange_, onLostFocus_;
  KeyHandlers onKeyDown_, onKeyUp_;
};

}  // namespace forms
