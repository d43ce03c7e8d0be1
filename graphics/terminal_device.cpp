/*
 * Runs the terminal as a frame device. Open goes through Enter, which checks the terminal, settles
 * the frame size and takes the screen; Present draws through Show and may keep the picture in the
 * history; Close and the destructor go through Leave. The entered flag in the shared State ties
 * these together: Show draws nothing before Enter has succeeded or after Leave.
 */
#include "graphics/terminal_device.h"

#include <chafa.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "graphics/terminal_device_state.h"
#include "graphics/terminal_settings.h"

namespace graphics {
namespace {

// Counts reserved capacity rather than length, so that the figure Present gives the history
// reflects the memory held.
std::size_t TextBytes(const std::vector<FrameText>& texts) {
  std::size_t bytes = texts.capacity() * sizeof(FrameText);
  for (const FrameText& t : texts) bytes += t.text.capacity() + t.charX.capacity() * sizeof(int);
  return bytes;
}

}  // namespace

TerminalDevice::TerminalDevice() : state_(std::make_unique<State>()) {}

TerminalDevice::~TerminalDevice() {
  Leave();
  if (state_->pictures.termInfo) chafa_term_info_unref(state_->pictures.termInfo);
}

bool TerminalDevice::SymbolsMode() const {
  return state_->pictures.pixelMode == CHAFA_PIXEL_MODE_SYMBOLS;
}

bool TerminalDevice::Enter(int& width, int& height) {
  State& s = *state_;
  if (s.entered) return true;
  std::string why;
  if (!TakesEscapeCodes(why)) {
    const std::string line = std::string(program_invocation_short_name) + ": " + why +
                             "; --png DIR writes the frames without a terminal\n";
    WriteAll(STDERR_FILENO, line.data(), line.size());
    return false;
  }
  // Detection runs once: an Enter after Leave finds termInfo set and keeps the method chosen
  // before.
  if (!s.pictures.termInfo) DetectTerminalPictures(s.pictures);
  struct winsize ws;
  // Zeroed first, so that a failed ioctl leaves every size at 0, which the tests below take as
  // unknown. With nothing known, a pixel protocol gets 80 * 8 by 25 * 16, so 640 x 400.
  std::memset(&ws, 0, sizeof ws);
  ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
  if (s.pictures.pixelMode != CHAFA_PIXEL_MODE_SYMBOLS && ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
    width = ws.ws_xpixel;
    height = ws.ws_ypixel;
  } else if (s.pictures.pixelMode != CHAFA_PIXEL_MODE_SYMBOLS) {
    // A pixel protocol without a reported size: assume the common cell size
    // (and the classic screen where even the cells are unknown).
    width = (ws.ws_col > 0 ? ws.ws_col : 80) * 8;
    height = (ws.ws_row > 0 ? ws.ws_row : 25) * 16;
  }
  // In character cells the frame keeps the size asked for (the classic
  // 640 x 480); it is reduced to the cells when shown.
  TakeTerminal();
  s.entered = true;
  return true;
}

void TerminalDevice::Leave() {
  State& s = *state_;
  if (!s.entered) return;
  // Once this is cleared, a second call, such as the destructor's after Close, returns above
  // without releasing the terminal again.
  s.entered = false;
  ReleaseTerminal();
}

void TerminalDevice::Show(const Framebuffer& frame, const std::vector<FrameText>& texts) {
  State& s = *state_;
  if (!s.entered || frame.width <= 0 || frame.height <= 0) return;
  struct winsize ws;
  std::memset(&ws, 0, sizeof ws);
  // Asked again for each picture, so that it fits a terminal resized since Enter.
  ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
  const int cols = ws.ws_col > 0 ? ws.ws_col : 80;
  const int rows = ws.ws_row > 0 ? ws.ws_row : 25;
  WriteShownPicture(DrawTerminalPicture(s.pictures, frame, texts, cols, rows, s.rgba));
}

sys::Status TerminalDevice::Open(int& width, int& height) {
  return Enter(width, height) ? sys::Status::Ok()
                              : sys::Status::Failure(sys::Code::kNotSupported, "no graphics mode");
}

sys::Status TerminalDevice::Present(const FinishedFrame& frame) {
  Show(frame.withoutTexts, frame.texts);
  // Kept for going back, where the keys can ask for it.
  if (isatty(STDIN_FILENO)) {
    state_->history.Push(frame.withoutTexts, ShownTexts{frame.texts, frame.plot},
                         TextBytes(frame.texts));
  }
  return sys::Status::Ok();
}

sys::Status TerminalDevice::Close() {
  Leave();
  return sys::Status::Ok();
}

}  // namespace graphics
