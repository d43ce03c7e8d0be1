#include "graphics/gif_device.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "graphics/output_files.h"

namespace graphics {

struct GifDevice::State {
  explicit State(bool force) : file(force) {}

  std::string path;
  int delayMs = 500;
  OutputFile file;
  GifFileType* gif = nullptr;
  sys::Status writeFailure;  // of the first write that failed
  bool started = false;
  // The frame last written, and the one waiting until it is known whether
  // it is the last (which shows longer).
  Framebuffer shown;
  Framebuffer pending;
  bool hasPending = false;

  sys::Status Failure(const char* what) {
    if (!writeFailure.ok()) return writeFailure;
    return DeviceFailure(path, what);
  }
  sys::Status Start(int width, int height);
  sys::Status Write(const Framebuffer& frame, int centiseconds);
  void Discard() {
    if (gif) EGifCloseFile(gif, nullptr);
    gif = nullptr;
    file.Abandon();
  }
};

GifDevice::GifDevice(std::string path, int delayMs, bool force)
    : state_(std::make_unique<State>(force)) {
  state_->path = std::move(path);
  state_->delayMs = delayMs;
}

GifDevice::~GifDevice() {
  if (state_->file.active()) state_->Discard();
}

int GifDevice::Centiseconds(int ms) { return std::clamp((ms + 5) / 10, 0, 65535); }

int GifDevice::LastCentiseconds(int ms) {
  return std::clamp(std::max(Centiseconds(ms) * 4, 200), 0, 65535);
}

sys::Status GifDevice::Open(int&, int&) {
  State& s = *state_;
  if (s.file.active()) return sys::Status::Ok();
  const std::size_t slash = s.path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const sys::Status folders = MakeFolders(s.path.substr(0, slash));
    if (!folders.ok()) return folders;
  }
  if (const sys::Status begun = s.file.Begin(s.path); !begun.ok()) return begun;
  // Every byte goes through here, so that a full disk is seen with its
  // reason, which giflib does not keep.
  auto writeBytes = [](GifFileType* gif, const GifByteType* bytes, int size) {
    auto* state = static_cast<State*>(gif->UserData);
    const sys::Status written = state->file.Write(
        std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)));
    if (!written.ok() && state->writeFailure.ok()) state->writeFailure = written;
    return written.ok() ? size : 0;
  };
  int error = 0;
  s.gif = EGifOpen(&s, writeBytes, &error);
  if (!s.gif) {
    s.Discard();
    return DeviceFailure(s.path, GifErrorString(error));
  }
  return sys::Status::Ok();
}

sys::Status GifDevice::State::Start(int width, int height) {
  std::vector<GifColorType> colours(16);
  for (int i = 0; i < 16; ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  ColorMapObject* map = GifMakeMapObject(16, colours.data());
  if (!map) return DeviceFailure(path, "out of memory");
  EGifSetGifVersion(gif, true);
  const bool ok = EGifPutScreenDesc(gif, width, height, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) return Failure(GifErrorString(gif->Error));
  // Loop for ever.
  static const GifByteType kLoop[3] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_OK ||
      EGifPutExtensionBlock(gif, 3, kLoop) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK) {
    return Failure(GifErrorString(gif->Error));
  }
  shown = Framebuffer(width, height);
  started = true;
  return sys::Status::Ok();
}

sys::Status GifDevice::State::Write(const Framebuffer& frame, int centiseconds) {
  // The rectangle that changed since the frame shown (all of the first).
  int left = frame.width, top = frame.height, right = -1, bottom = -1;
  const bool first = shown.pixels.empty() || !started;
  if (!started) {
    sys::Status status = Start(frame.width, frame.height);
    if (!status.ok()) return status;
  }
  if (first || shown.width != frame.width || shown.height != frame.height) {
    left = top = 0;
    right = frame.width - 1;
    bottom = frame.height - 1;
  } else {
    for (int y = 0; y < frame.height; ++y) {
      const std::uint8_t* a = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
      const std::uint8_t* b = shown.pixels.data() + static_cast<size_t>(y) * frame.width;
      if (std::memcmp(a, b, static_cast<size_t>(frame.width)) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      for (int x = 0; x < frame.width; ++x) {
        if (a[x] != b[x]) {
          left = std::min(left, x);
          break;
        }
      }
      for (int x = frame.width - 1; x >= 0; --x) {
        if (a[x] != b[x]) {
          right = std::max(right, x);
          break;
        }
      }
    }
    if (right < 0) left = top = right = bottom = 0;  // unchanged: one pixel carries the delay
  }
  GraphicsControlBlock control;
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = centiseconds;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) {
    return Failure(GifErrorString(gif->Error));
  }
  const int w = right - left + 1, h = bottom - top + 1;
  if (EGifPutImageDesc(gif, left, top, w, h, false, nullptr) != GIF_OK) {
    return Failure(GifErrorString(gif->Error));
  }
  std::vector<GifPixelType> line(static_cast<size_t>(w));
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* row = frame.pixels.data() + static_cast<size_t>(y) * frame.width + left;
    std::transform(row, row + w, line.begin(),
                   [](std::uint8_t v) { return std::min<std::uint8_t>(v, 15); });
    if (EGifPutLine(gif, line.data(), w) != GIF_OK) return Failure(GifErrorString(gif->Error));
  }
  // Each frame goes to the file at once, so that a full disk ends the run here.
  if (const sys::Status flushed = file.Flush(); !flushed.ok() && writeFailure.ok())
    writeFailure = flushed;
  if (!writeFailure.ok()) return writeFailure;
  shown = frame;
  return sys::Status::Ok();
}

sys::Status GifDevice::Present(const FinishedFrame& frame) {
  State& s = *state_;
  if (!s.gif) return DeviceFailure(s.path, "not open");
  if (s.hasPending) {
    sys::Status status = s.Write(s.pending, Centiseconds(s.delayMs));
    if (!status.ok()) {
      s.Discard();
      return status;
    }
  }
  s.pending = frame.pixels;
  s.hasPending = true;
  return sys::Status::Ok();
}

sys::Status GifDevice::Close() {
  State& s = *state_;
  if (!s.gif) return sys::Status::Ok();
  if (!s.hasPending) {
    s.Discard();
    return sys::Status::Ok();
  }
  sys::Status status = s.Write(s.pending, LastCentiseconds(s.delayMs));
  s.hasPending = false;
  if (!status.ok()) {
    s.Discard();
    return status;
  }
  int error = 0;
  const bool closed = EGifCloseFile(s.gif, &error) == GIF_OK;
  s.gif = nullptr;
  if (!closed || !s.writeFailure.ok()) {
    status = s.Failure(GifErrorString(error));
    s.Discard();
    return status;
  }
  return s.file.Commit();
}

}  // namespace graphics
