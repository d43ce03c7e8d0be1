#pragma once
// A driver without a terminal: the screen is kept in memory and the input
// comes from a script of keys and clicks, so tests drive windows exactly as a
// user would and read back what the screen shows.

#include <deque>
#include <string>

#include "forms/driver.h"

namespace forms {

class VirtualDriver : public Driver {
 public:
  void Present(const ScreenBuffer& screen) override;
  // The next scripted event; kEnd once the script is used up.
  InputEvent NextEvent() override;
  // With ReportQueued, the script counts as input already waiting, as a
  // burst of keys (a paste) does in a terminal.
  bool InputPending() override { return reportQueued_ && !script_.empty(); }
  void ReportQueued(bool on) { reportQueued_ = on; }
  void Suspend() override { ++suspensions_; }
  void Resume() override {}

  // Script: each character of `text` as the key a US keyboard types it with.
  VirtualDriver& Type(const std::string& text);
  VirtualDriver& Press(const Key& key);
  VirtualDriver& Press(int code, bool shift = false) { return Press(NamedKey(code, shift)); }
  VirtualDriver& Alt(char letter) { return Press(AltKey(letter)); }
  VirtualDriver& Click(int row, int col);
  // Ctrl+C (SIGINT) or Ctrl+\ (SIGQUIT); a hang-up (SIGHUP) or termination.
  VirtualDriver& Interrupt(int signal = 2);
  VirtualDriver& Terminate(int signal = 1);
  size_t Pending() const { return script_.size(); }

  // The screen as last presented.
  const ScreenBuffer& Screen() const { return screen_; }
  std::string Row(int row) const { return screen_.RowText(row); }
  std::string Text() const { return screen_.Text(); }
  std::string TextAt(int row, int col, int count) const { return screen_.TextAt(row, col, count); }
  // True when `text` appears on some row.
  bool Shows(const std::string& text) const;
  int Presented() const { return presented_; }
  int Suspensions() const { return suspensions_; }

 private:
  std::deque<InputEvent> script_;
  ScreenBuffer screen_;
  int presented_ = 0;
  int suspensions_ = 0;
  bool reportQueued_ = false;
};

}  // namespace forms
