/*
 * Feeds a queued script of input to the forms and keeps a copy of the last screen presented, which
 * a test then reads. Events come out in the order queued; the script calls return the driver, so
 * they can be chained.
 */
#include "forms/virtual_driver.h"

namespace forms {

void VirtualDriver::Present(const ScreenBuffer& screen) {
  screen_ = screen;
  ++presented_;
}

InputEvent VirtualDriver::NextEvent() {
  // Ends the input instead of waiting for more, so a run stops by itself.
  if (script_.empty()) return InputEvent::End();
  InputEvent ev = script_.front();
  script_.pop_front();
  return ev;
}

VirtualDriver& VirtualDriver::Type(const std::string& text) {
  for (char32_t ch : DecodeUtf8(text)) script_.push_back(InputEvent::KeyPress(KeyForChar(ch)));
  return *this;
}

VirtualDriver& VirtualDriver::Press(const Key& key) {
  script_.push_back(InputEvent::KeyPress(key));
  return *this;
}

VirtualDriver& VirtualDriver::Click(int row, int col) {
  script_.push_back(InputEvent::Click(row, col));
  return *this;
}

VirtualDriver& VirtualDriver::Interrupt(int signal) {
  script_.push_back(InputEvent::Interrupt(signal));
  return *this;
}

VirtualDriver& VirtualDriver::Terminate(int signal) {
  script_.push_back(InputEvent::Terminate(signal));
  return *this;
}

bool VirtualDriver::Shows(const std::string& text) const {
  for (int r = 0; r < kScreenRows; ++r)
    if (screen_.RowText(r).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace forms
