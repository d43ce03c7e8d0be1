/*
 * Builds a window's controls from a design and turns keys and clicks into focus moves and handler
 * calls. A key is tried by the window first, then by the focused control; a click goes to the
 * control found under the cell. What handlers ask for collects in pending_ through Keep, where the
 * first result other than Stay wins, and Load, Press, Click, HandleKey and HandleClick hand it
 * over with TakePending. Focus makes the focus changes that fire LostFocus, while FocusFirst can
 * also drop the focus when nothing can take it.
 */
#include "forms/window.h"

#include <algorithm>

#include "forms/theme.h"

namespace forms {

namespace {
// Change handlers that set other controls may fire further Changes; a chain
// longer than this is a loop between handlers and is cut.
constexpr int kMaxChangeDepth = 8;
}  // namespace

Window::Window(const WindowDesign& design)
    : name_(design.name),
      caption_(design.caption),
      row_(design.row),
      col_(design.col),
      height_(design.height),
      width_(design.width) {
  for (const ControlDesign& c : design.controls) Add(c);
  // Runs only after the whole table is in, so a control completing itself can already find those
  // declared after it.
  for (auto& c : controls_) c->Completed();
}

Control& Window::Add(ControlDesign design) {
  controls_.push_back(Control::Make(this, std::move(design), static_cast<int>(controls_.size())));
  return *controls_.back();
}

void Window::Move(int row, int col, int height, int width) {
  row_ = row;
  col_ = col;
  height_ = height;
  width_ = width;
  maximised_ = false;
}

Rect Window::Frame() const {
  if (maximised_) return {0, 0, kScreenRows, kScreenColumns};
  return {row_, col_, height_, width_};
}

int Window::ClientRow() const { return Frame().row + 1; }
int Window::ClientCol() const { return Frame().col + 1; }

Control* Window::Find(std::string_view name, int index) {
  for (auto& c : controls_)
    if (c->Name() == name && c->Index() == index) return c.get();
  return nullptr;
}

ControlDesign Window::MissingDesign() {
  ControlDesign design;
  design.name = "(missing)";
  design.visible = false;
  return design;
}

void Window::Detach(std::string_view name, int index, std::unique_ptr<Control> stand) {
  missing_.push_back(std::string(name) + (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
  detached_.push_back(std::move(stand));
}

Control& Window::operator()(std::string_view name, int index) {
  if (Control* c = Find(name, index)) return *c;
  Detach(name, index, Control::Make(this, MissingDesign(), -1));
  return *detached_.back();
}

int Window::SelectedIndex(std::string_view name) const {
  for (auto& c : controls_)
    if (c->Name() == name && c->Value()) return c->Index();
  return -1;
}

Control& Window::AddElement(std::string_view name, int index) {
  if (Control* c = Find(name, index)) return *c;
  const Control* model = nullptr;
  // Picks the element with the lowest index as the model; a control outside an array has index -1
  // and does not qualify.
  for (auto& c : controls_)
    if (c->Name() == name && c->Index() >= 0 && (!model || c->Index() < model->Index()))
      model = c.get();
  if (!model) return (*this)(name, index);
  ControlDesign design = model->Design();
  design.index = index;
  // The place is read from the live control, not its design, because the model may have been moved
  // since it was built.
  design.row = model->Row();
  design.col = model->Col();
  design.height = model->Height();
  design.width = model->Width();
  design.visible = false;
  design.selected = false;
  design.isDefault = design.isCancel = false;
  design.tabIndex = -1;
  return Add(design);
}

std::vector<Control*> Window::InTabOrder() const {
  std::vector<Control*> all;
  for (auto& c : controls_) all.push_back(c.get());
  std::stable_sort(all.begin(), all.end(), [](const Control* a, const Control* b) {
    if (a->TabIndex() != b->TabIndex()) return a->TabIndex() < b->TabIndex();
    return a->Sequence() < b->Sequence();
  });
  return all;
}

std::vector<Control*> Window::TabStops() const {
  std::vector<Control*> stops;
  // An option group has several buttons that could take the focus; only the one its TabStop names
  // passes, so Tab enters the group once.
  for (Control* c : InTabOrder())
    if (c->TakesFocus() && c->TabStop() == c) stops.push_back(c);
  return stops;
}

Control* Window::DefaultButton() const {
  for (auto& c : controls_)
    if (c->IsCommand() && c->Design().isDefault) return c.get();
  return nullptr;
}

Control* Window::CancelButton() const {
  for (auto& c : controls_)
    if (c->IsCommand() && c->Design().isCancel) return c.get();
  return nullptr;
}

void Window::SetFocus(Control& c) { Focus(c, FocusEntry::kCursorAtEnd); }

void Window::TabTo(Control& c) { Focus(c, FocusEntry::kSelectAll); }

void Window::ReturnFocus(Control& c) {
  // Focus raises the flag; restoring it keeps a closing box from looking like a handler's own
  // choice of focus.
  bool byHandler = focusSetByHandler_;
  Focus(c, FocusEntry::kAsLeft);
  focusSetByHandler_ = byHandler;
}

Control* Window::WorkingControl() const { return clickedFrom_ ? clickedFrom_ : focused_; }

void Window::Focus(Control& c, FocusEntry entry) {
  focusSetByHandler_ = true;
  if (!c.TakesFocus()) return;
  c.EnterFocus(entry, &c == focused_);
  if (&c == focused_) return;
  Control* old = focused_;
  focused_ = &c;
  // Fires after focused_ has changed, so a LostFocus handler sees the new focus and may move it
  // again.
  if (old) Fire(onLostFocus_, *old);
}

void Window::FocusFirst() {
  std::vector<Control*> stops = TabStops();
  if (stops.empty()) {
    focused_ = nullptr;
    return;
  }
  bool byHandler = focusSetByHandler_;
  TabTo(*stops.front());
  focusSetByHandler_ = byHandler;
}

void Window::MoveFocus(bool backwards) {
  std::vector<Control*> stops = TabStops();
  if (stops.empty()) return;
  // Inside an option group the stop is the group's entry button.
  Control* from = focused_ ? focused_->TabStop() : nullptr;
  auto it = std::find(stops.begin(), stops.end(), from);
  int n = static_cast<int>(stops.size());
  // A focus outside the stops starts beyond the ends: with 5 stops, forwards goes from -1 to 0 and
  // backwards from 0 to 4.
  int i = it == stops.end() ? (backwards ? 0 : -1) : static_cast<int>(it - stops.begin());
  i = backwards ? (i - 1 + n) % n : (i + 1) % n;
  TabTo(*stops[i]);
}

void Window::Keep(Next n) {
  if (pending_.IsStay() && !n.IsStay()) pending_ = std::move(n);
}

Next Window::TakePending() {
  Next n = std::move(pending_);
  // A moved-from Next need not read as Stay, so it is set anew; otherwise an old request could
  // block or replace the next one.
  pending_ = Next::Stay();
  return n;
}

void Window::Fire(const ControlHandlers& handlers, Control& c) {
  auto it = handlers.find(c.Name());
  if (it == handlers.end()) return;
  for (const ControlHandler& h : it->second) Keep(h(c));
}

void Window::FireChange(Control& c) {
  // Eight nested Changes run their handlers; a ninth returns here with none called, which ends two
  // controls that keep setting each other.
  if (depth_ >= kMaxChangeDepth) return;
  ++depth_;
  Fire(onChange_, c);
  --depth_;
}

void Window::FireClick(Control& c) { Fire(onClick_, c); }

Next Window::FireKeyDown(Control& c, KeyArgs& args) {
  auto it = onKeyDown_.find(c.Name());
  if (it == onKeyDown_.end()) return Next::Stay();
  for (const KeyHandler& h : it->second) {
    Next n = h(c, args);
    if (!n.IsStay() || args.code == 0) return n;
  }
  return Next::Stay();
}

Next Window::FireKeyUp(Control& c, KeyArgs& args) {
  auto it = onKeyUp_.find(c.Name());
  if (it == onKeyUp_.end()) return Next::Stay();
  Next first;
  for (const KeyHandler& h : it->second)
    if (Next n = h(c, args); !n.IsStay() && first.IsStay()) first = std::move(n);
  return first;
}

Next Window::Click(Control& c) {
  if (!c.Usable()) return TakePending();
  if (!c.IsCommand()) return Press(c);
  Control* from = focused_;
  SetFocus(c);
  // Set after SetFocus and cleared after the handlers, so WorkingControl names the earlier control
  // just while the click runs.
  clickedFrom_ = from;
  FireClick(c);
  clickedFrom_ = nullptr;
  return TakePending();
}

Next Window::Press(Control& c) {
  if (!c.Usable()) return TakePending();
  // Comes before the Click handlers, so they see the state the press has left, such as an option
  // already selected.
  c.Pressed();
  FireClick(c);
  return TakePending();
}

Next Window::Load() {
  focusSetByHandler_ = false;
  focused_ = nullptr;
  if (onLoad_) Keep(onLoad_(*this));
  // The handler's choice of focus stands only if that control can still take it, for it may have
  // been hidden or disabled later in the same handler.
  if (!focusSetByHandler_ || !focused_ || !focused_->TakesFocus()) FocusFirst();
  return TakePending();
}

Next Window::HandleKey(const Key& key) {
  // Phase 1: keys that belong to the window, whatever has the focus.
  if (key.code == kKeyTab && key.ch == 0 && !key.alt && !key.ctrl) {
    MoveFocus(key.shift);
    return TakePending();
  }
  if (key.code == kKeyEnter && key.ch == 0 && !key.alt) {
    if (focused_ && focused_->IsCommand()) return Press(*focused_);
    // A disabled default button still uses up Enter: the key is not passed on to the focused
    // control.
    if (Control* d = DefaultButton(); d && d->Usable()) return Press(*d);
    return TakePending();
  }
  if (key.code == kKeyEsc && key.ch == 0) {
    if (Control* c = CancelButton(); c && c->Usable()) return Press(*c);
    return TakePending();
  }
  // On a button a plain letter works as an access key, as in a message box
  // where Y and N answer.
  bool plainAccess = !key.alt && !key.ctrl && key.ch != 0 && focused_ && focused_->IsCommand() &&
                     key.code >= 'A' && key.code <= 'Z';
  if ((key.alt || plainAccess) && key.code > 0 && key.code < 128) {
    // When two controls share a letter, the first usable one in tab order answers.
    for (Control* c : InTabOrder())
      if (c->AccessKey() == key.code && c->Usable()) return Press(*c);
    // An unmatched Alt key is dropped here, while an unmatched plain letter goes on to the button.
    if (key.alt) return TakePending();
  }

  // Phase 2: the focused control.
  if (!focused_) return TakePending();
  Keep(focused_->TakeKey(key));
  return TakePending();
}

Next Window::HandleClick(int row, int col) {
  // The topmost control under the cell: later controls lie over earlier ones,
  // and a frame lies under its children.
  Control* hit = nullptr;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* c = it->get();
    if (!c->ShownOnScreen() || !c->ScreenRect().Contains(row, col)) continue;
    if (!c->TakesClicks()) {
      // Remembered only as a fallback: a control further down that takes clicks replaces it.
      if (!hit) hit = c;
      continue;
    }
    hit = c;
    break;
  }
  if (!hit || !hit->Usable()) return TakePending();
  Keep(hit->ClickAt(row, col));
  return TakePending();
}

void Window::Draw(ScreenBuffer& screen, bool active) const {
  Rect f = Frame();
  screen.ResetClip();
  screen.Fill(f, U' ', theme::kText.fg, theme::kText.bg);
  screen.Box(f, active ? theme::kActiveFrame : theme::kInactiveFrame, theme::kText.bg);
  if (!caption_.empty() && f.width > 4) {
    std::u32string cap = DecodeUtf8(" " + caption_ + " ");
    // Leaves both corners of the border free. A caption 11 wide in a frame 40 wide starts at
    // column (40 - 11) / 2 = 14 of the frame.
    int len = std::min<int>(static_cast<int>(cap.size()), f.width - 2);
    int col = f.col + (f.width - len) / 2;
    theme::Colours title = active ? theme::kActiveTitle : theme::kInactiveTitle;
    for (int j = 0; j < len; ++j) screen.Put(f.row, col + j, cap[j], title.fg, title.bg);
  }
  screen.SetClip({f.row + 1, f.col + 1, f.height - 2, f.width - 2});
  // Frames first, so their children draw over them.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& c : controls_) {
      bool isFrame = c->IsContainer();
      if (isFrame != (pass == 0) || !c->ShownOnScreen()) continue;
      c->Draw(screen, active && c.get() == focused_);
    }
  }
  screen.ResetClip();
  if (active && focused_ && focused_->ShownOnScreen()) {
    int r, c;
    if (focused_->CursorCell(&r, &c) &&
        Rect{f.row + 1, f.col + 1, f.height - 2, f.width - 2}.Contains(r, c))
      screen.SetCursor(r, c);
  }
}

}  // namespace forms
