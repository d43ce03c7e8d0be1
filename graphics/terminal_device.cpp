#include "graphics/terminal_device.h"

#include <chafa.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/cell_picture.h"
#include "graphics/frame_history.h"
#include "graphics/wait_keys.h"
#include "tty/terminal_guard.h"

extern char** environ;

namespace graphics {
namespace {

// Written on every way out: leave the alternate screen, show the cursor.
constexpr char kRestore[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char kEnter[] = "\x1b[?1049h\x1b[2J\x1b[H";

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void WriteAll(const char* data, size_t size) { WriteAll(STDOUT_FILENO, data, size); }
void WriteAll(const std::string& s) { WriteAll(s.data(), s.size()); }

// The one terminal in graphics mode, for the exit and signal paths, which
// must restore it (and after Ctrl+Z take it again) without help from the
// program: everything here is async-signal-safe.
struct termios gSavedTermios;
struct termios gQuietTermios;
bool gTermiosSaved = false;
volatile sig_atomic_t gQuiet = 0;  // a picture is up: Return must not echo into it

// The picture last shown, as the bytes that draw it, for a redraw after
// Ctrl+Z or a resize. Two buffers: the program fills one while a signal may
// be reading the other.
std::string gPicture[2];
volatile sig_atomic_t gShown = -1;
// Set while the program itself writes a picture: a redraw then would cut
// into its escape sequences (the next picture has the new size anyway).
volatile sig_atomic_t gWriting = 0;

void WritePicture() {
  const int shown = gShown;
  if (shown >= 0) WriteAll(gPicture[shown].data(), gPicture[shown].size());
}

void RestoreHook() {
  WriteAll(kRestore, sizeof kRestore - 1);
  if (gTermiosSaved) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
}

void ReenterHook() {
  WriteAll(kEnter, sizeof kEnter - 1);
  if (gQuiet) tcsetattr(STDIN_FILENO, TCSANOW, &gQuietTermios);
  WritePicture();
}

void RedrawHook() {
  constexpr char kClear[] = "\x1b[2J";
  if (gShown < 0 || gWriting) return;
  WriteAll(kClear, sizeof kClear - 1);
  WritePicture();
}

// A terminal that takes escape codes: not a pipe, not TERM=dumb. `why` says
// what it is otherwise.
bool TakesEscapeCodes(std::string& why) {
  if (!isatty(STDOUT_FILENO)) {
    why = "standard output is not a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term || std::strcmp(term, "dumb") == 0 || std::strncmp(term, "dumb-", 5) == 0) {
    why = std::string("the terminal (TERM=") + (term ? term : "") + ") cannot show pictures";
    return false;
  }
  return true;
}

}  // namespace

// What a picture was shown with, for showing it again.
struct ShownTexts {
  std::vector<FrameText> texts;
  int plot = 0;
};

std::size_t TextBytes(const std::vector<FrameText>& texts) {
  std::size_t bytes = texts.capacity() * sizeof(FrameText);
  for (const FrameText& t : texts) bytes += t.text.capacity() + t.charX.capacity() * sizeof(int);
  return bytes;
}

struct TerminalDevice::State {
  FrameHistory<ShownTexts> history{kHistoryBytes};
  ChafaTermInfo* termInfo = nullptr;
  ChafaPixelMode pixelMode = CHAFA_PIXEL_MODE_SYMBOLS;
  bool trueColour = false;
  bool noColour = false;  // NO_COLOR set: the picture in the terminal's own two colours
  bool entered = false;
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint8_t> cellColours;
};

TerminalDevice::TerminalDevice() : state_(std::make_unique<State>()) {}

TerminalDevice::~TerminalDevice() {
  Leave();
  if (state_->termInfo) chafa_term_info_unref(state_->termInfo);
}

bool TerminalDevice::SymbolsMode() const { return state_->pixelMode == CHAFA_PIXEL_MODE_SYMBOLS; }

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
  if (!s.termInfo) {
    ChafaTermDb* db = chafa_term_db_get_default();
    s.termInfo = chafa_term_db_detect(db, environ);
    // The method is what the detected terminal offers; only then is the
    // entry completed from the fallback, which holds every sequence.
    if (chafa_term_info_have_seq(s.termInfo, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
      s.pixelMode = CHAFA_PIXEL_MODE_KITTY;
    } else if (chafa_term_info_have_seq(s.termInfo, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
      s.pixelMode = CHAFA_PIXEL_MODE_ITERM2;
    } else if (chafa_term_info_have_seq(s.termInfo, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
      s.pixelMode = CHAFA_PIXEL_MODE_SIXELS;
    } else {
      s.pixelMode = CHAFA_PIXEL_MODE_SYMBOLS;
    }
    ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
    chafa_term_info_supplement(s.termInfo, fallback);
    chafa_term_info_unref(fallback);
    const char* colorTerm = std::getenv("COLORTERM");
    s.trueColour = colorTerm && (std::strcmp(colorTerm, "truecolor") == 0 ||
                                 std::strcmp(colorTerm, "24bit") == 0);
    const char* noColour = std::getenv("NO_COLOR");
    s.noColour = noColour && *noColour;
  }
  struct winsize ws;
  std::memset(&ws, 0, sizeof ws);
  ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
  if (s.pixelMode != CHAFA_PIXEL_MODE_SYMBOLS && ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
    width = ws.ws_xpixel;
    height = ws.ws_ypixel;
  } else if (s.pixelMode != CHAFA_PIXEL_MODE_SYMBOLS) {
    // A pixel protocol without a reported size: assume the common cell size
    // (and the classic screen where even the cells are unknown).
    width = (ws.ws_col > 0 ? ws.ws_col : 80) * 8;
    height = (ws.ws_row > 0 ? ws.ws_row : 25) * 16;
  }
  // In character cells the frame keeps the size asked for (the classic
  // 640 x 480); it is reduced to the cells when shown.
  tty::Guard({RestoreHook, ReenterHook, RedrawHook}, {});
  gTermiosSaved = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &gSavedTermios) == 0;
  if (gTermiosSaved) {
    gQuietTermios = gSavedTermios;
    gQuietTermios.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
  }
  gQuiet = 0;
  gShown = -1;
  // Until the first picture the screen is text: a question asked there (the
  // font directory) shows the cursor and what the user types.
  WriteAll(kEnter, sizeof kEnter - 1);
  tty::SetHeld(true);
  s.entered = true;
  return true;
}

void TerminalDevice::Leave() {
  State& s = *state_;
  if (!s.entered) return;
  s.entered = false;
  tty::Release();
  gTermiosSaved = false;
  gQuiet = 0;
  gShown = -1;
}

namespace {

// The colour of the xterm 256-colour table (cube and grey ramp, which do not
// depend on the terminal's theme) nearest to `c`, as chafa picks them.
int Nearest256(const Rgb& c) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  auto distance = [&](int r, int g, int b) {
    return (r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b);
  };
  int best = 16, bestDistance = 1 << 30;
  for (int i = 0; i < 216; ++i) {
    const int d = distance(kLevels[i / 36], kLevels[i / 6 % 6], kLevels[i % 6]);
    if (d < bestDistance) {
      bestDistance = d;
      best = 16 + i;
    }
  }
  for (int i = 0; i < 24; ++i) {
    const int v = 8 + 10 * i;
    const int d = distance(v, v, v);
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + i;
    }
  }
  return best;
}

std::string ColourSgr(bool trueColour, bool foreground, int index) {
  const Rgb& c = kPalette[index & 15];
  if (trueColour) {
    return std::string(foreground ? "\x1b[38;2;" : "\x1b[48;2;") + std::to_string(c.r) + ";" +
           std::to_string(c.g) + ";" + std::to_string(c.b) + "m";
  }
  return std::string(foreground ? "\x1b[38;5;" : "\x1b[48;5;") + std::to_string(Nearest256(c)) +
         "m";
}

}  // namespace

void TerminalDevice::Show(const Framebuffer& frame, const std::vector<FrameText>& texts) {
  State& s = *state_;
  if (!s.entered || frame.width <= 0 || frame.height <= 0) return;
  struct winsize ws;
  std::memset(&ws, 0, sizeof ws);
  ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
  const int cols = ws.ws_col > 0 ? ws.ws_col : 80;
  const int rows = ws.ws_row > 0 ? ws.ws_row : 25;
  const bool symbols = s.pixelMode == CHAFA_PIXEL_MODE_SYMBOLS;

  // Source picture for chafa: the frame itself for pixel protocols; in
  // character cells the salient reduction, 2 x 2 samples a cell (so that a
  // line is half a cell thick and fills a block character), each sample blown
  // up to 4 x 4 pixels so that chafa sees whole blocks.

  const Framebuffer* source = &frame;
  Framebuffer reduced;
  if (symbols) {
    constexpr int kSubX = 2, kSubY = 2, kBlowX = 4, kBlowY = 4;
    std::vector<std::uint8_t> grid;
    ReduceSalient(frame, cols, rows, kSubX, kSubY, grid);
    const int gw = cols * kSubX, gh = rows * kSubY;
    reduced = Framebuffer(gw * kBlowX, gh * kBlowY);
    for (int y = 0; y < reduced.height; ++y) {
      for (int x = 0; x < reduced.width; ++x) {
        reduced.pixels[static_cast<size_t>(y) * reduced.width + x] =
            grid[static_cast<size_t>(y / kBlowY) * gw + x / kBlowX];
      }
    }
    source = &reduced;
  }
  // Without colour, the commonest colour is the background and every other is foreground.
  int background = 0;
  if (s.noColour) {
    std::array<size_t, 256> counts{};
    for (const std::uint8_t v : source->pixels) ++counts[v];
    background = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  }
  s.rgba.resize(static_cast<size_t>(source->width) * source->height * 4);
  for (size_t i = 0; i < source->pixels.size(); ++i) {
    const std::uint8_t v = source->pixels[i];
    Rgb c = v == kDimGrid ? kDimGridRgb : kPalette[v & 15];
    // Without colour every line, mark and text is foreground on the background.
    if (s.noColour) c = v == background ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    s.rgba[i * 4] = c.r;
    s.rgba[i * 4 + 1] = c.g;
    s.rgba[i * 4 + 2] = c.b;
    s.rgba[i * 4 + 3] = 255;
  }

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, s.pixelMode);
  chafa_canvas_config_set_geometry(config, cols, rows);
  if (symbols) {
    chafa_canvas_config_set_canvas_mode(config, s.noColour     ? CHAFA_CANVAS_MODE_FGBG
                                                : s.trueColour ? CHAFA_CANVAS_MODE_TRUECOLOR
                                                               : CHAFA_CANVAS_MODE_INDEXED_256);
    ChafaSymbolMap* map = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(
        map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
    chafa_canvas_config_set_symbol_map(config, map);
    chafa_symbol_map_unref(map);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    // Palette colours stay themselves instead of blending with neighbours.
    chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  } else {
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_cell_geometry(config, std::max(1, frame.width / cols),
                                          std::max(1, frame.height / rows));
  }
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, s.rgba.data(), source->width,
                               source->height, source->width * 4);
  GString* out = chafa_canvas_print(canvas, s.termInfo);
  std::string screen = "\x1b[?25l\x1b[H";
  screen.append(out->str, out->len);
  g_string_free(out, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);

  if (symbols) {
    // Texts as characters over the picture (see PlaceCellTexts), each on the
    // background the picture has in its cell.
    for (const CellText& p : PlaceCellTexts(texts, frame.width, frame.height, cols, rows)) {
      const int sampleY =
          std::clamp(p.row * frame.height / rows + frame.height / rows / 2, 0, frame.height - 1);
      for (size_t i = 0; i < p.text->text.size(); ++i) {
        const int col = p.col + static_cast<int>(i);
        const unsigned char c = static_cast<unsigned char>(p.text->text[i]);
        if (c == ' ' || col < 0 || col >= cols) continue;
        const int sampleX =
            std::clamp(col * frame.width / cols + frame.width / cols / 2, 0, frame.width - 1);
        screen += "\x1b[" + std::to_string(p.row + 1) + ";" + std::to_string(col + 1) + "H";
        if (!s.noColour) {
          screen += ColourSgr(s.trueColour, false, frame.At(sampleX, sampleY));
          screen += ColourSgr(s.trueColour, true, p.text->colour);
        }
        screen += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
      }
    }
    screen += "\x1b[0m";
  }
  screen += "\x1b[H";
  if (gTermiosSaved) {
    // From the first picture on, Return must not echo a line feed into it.
    tcsetattr(STDIN_FILENO, TCSANOW, &gQuietTermios);
    gQuiet = 1;
  }
  const int spare = gShown == 0 ? 1 : 0;
  gPicture[spare] = screen;
  gShown = spare;
  gWriting = 1;
  WriteAll(screen);
  gWriting = 0;
}

DeviceStatus TerminalDevice::Open(int& width, int& height) {
  return Enter(width, height) ? DeviceStatus::Ok() : DeviceStatus::NoMode();
}

DeviceStatus TerminalDevice::Present(const FinishedFrame& frame) {
  Show(frame.withoutTexts, frame.texts);
  // Kept for going back, where the keys can ask for it.
  if (isatty(STDIN_FILENO)) {
    state_->history.Push(frame.withoutTexts, ShownTexts{frame.texts, frame.plot},
                         TextBytes(frame.texts));
  }
  return DeviceStatus::Ok();
}

namespace {

// One key's bytes from the terminal; false when the input has ended. A lone
// Esc is told from the start of a sequence by the pause after it.
bool ReadKey(std::string& bytes) {
  bytes.clear();
  for (;;) {
    char c;
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return !bytes.empty();
    // Ctrl-D ends the input, as it did while a line was read.
    if (c == '\x04' && bytes.empty()) return false;
    bytes += c;
    if (bytes[0] != '\x1b' || EscapeSequenceComplete(bytes) || bytes.size() >= 16) return true;
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) return true;
  }
}

}  // namespace

UserAnswer TerminalDevice::AwaitUser() {
  State& s = *state_;
  if (!s.entered || !isatty(STDIN_FILENO) || s.history.Size() == 0) return UserAnswer::kReadLine;
  struct termios before;
  const bool saved = tcgetattr(STDIN_FILENO, &before) == 0;
  struct termios keys = before;
  keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  auto keysMode = [&] {
    if (saved) tcsetattr(STDIN_FILENO, TCSANOW, &keys);
  };
  std::size_t back = 0;  // pictures before the newest now shown
  auto showStored = [&](std::size_t at) {
    Framebuffer picture;
    ShownTexts shown;
    if (!s.history.Get(at, picture, &shown)) return;
    back = at;
    Show(picture, shown.texts);
    keysMode();  // showing sets the terminal's quiet line mode again
  };
  keysMode();
  UserAnswer answer = UserAnswer::kGoOn;
  for (bool waiting = true; waiting;) {
    std::string bytes;
    if (!ReadKey(bytes)) {
      answer = UserAnswer::kEnded;
      break;
    }
    switch (DecodeWaitKey(bytes)) {
      case WaitKey::kOn:
        if (back == 0) {
          waiting = false;
        } else {
          showStored(back - 1);
        }
        break;
      case WaitKey::kBack:
        if (back + 1 < s.history.Size()) showStored(back + 1);
        break;
      case WaitKey::kHome: {
        const int plot = s.history.ExtraAt(0)->plot;
        std::size_t first = back;
        for (std::size_t i = 0; i < s.history.Size(); ++i) {
          if (s.history.ExtraAt(i)->plot == plot) first = i;
        }
        if (first != back) showStored(first);
        break;
      }
      case WaitKey::kQuit:
        answer = UserAnswer::kQuit;
        waiting = false;
        break;
      case WaitKey::kNone:
        break;
    }
  }
  if (saved) tcsetattr(STDIN_FILENO, TCSANOW, &before);
  return answer;
}

DeviceStatus TerminalDevice::Close() {
  Leave();
  return DeviceStatus::Ok();
}

}  // namespace graphics
