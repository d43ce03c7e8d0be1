#include "graphics/gif_device.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/ordered_writer.h"
#include "graphics/output_files.h"

namespace graphics {
namespace {

ColorMapObject* PaletteMap() {
  std::vector<GifColorType> colours(16);
  for (int i = 0; i < 16; ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  return GifMakeMapObject(16, colours.data());
}

// The rectangle of `frame` that differs from `shown` (all of the first
// frame, and of one of another size); one pixel, to carry the delay, when
// nothing changed.
void ChangedRectangle(const Framebuffer& frame, const Framebuffer* shown, int& left, int& top,
                      int& right, int& bottom) {
  if (!shown || shown->width != frame.width || shown->height != frame.height) {
    left = top = 0;
    right = frame.width - 1;
    bottom = frame.height - 1;
    return;
  }
  left = frame.width, top = frame.height, right = -1, bottom = -1;
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* a = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
    const std::uint8_t* b = shown->pixels.data() + static_cast<size_t>(y) * frame.width;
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
  if (right < 0) left = top = right = bottom = 0;
}

// One frame of the animation, coded on a writer thread into the bytes the
// file gets for it (its control block, its image descriptor and its LZW
// data), by a coder of its own that writes to memory.
struct GifJob {
  std::shared_ptr<const Framebuffer> frame;
  std::shared_ptr<const Framebuffer> shown;  // the frame before; none for the first
  int width = 0, height = 0;
  int centiseconds = 0;
  const std::string* path = nullptr;
  std::string bytes;
  std::vector<GifPixelType> line;
  GifFileType* coder = nullptr;

  GifJob() = default;
  GifJob(const GifJob&) = delete;
  GifJob& operator=(const GifJob&) = delete;
  ~GifJob() {
    if (coder) EGifCloseFile(coder, nullptr);
  }

  sys::Status Failure(int error) const { return DeviceFailure(*path, GifErrorString(error)); }
  sys::Status Code();
};

sys::Status GifJob::Code() {
  if (!coder) {
    auto toMemory = [](GifFileType* gif, const GifByteType* data, int size) {
      static_cast<GifJob*>(gif->UserData)
          ->bytes.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
      return size;
    };
    int error = 0;
    coder = EGifOpen(this, toMemory, &error);
    if (!coder) return Failure(error);
    // The same screen as the file's: the image data is coded for its palette.
    ColorMapObject* map = PaletteMap();
    if (!map) return DeviceFailure(*path, "out of memory");
    EGifSetGifVersion(coder, true);
    const bool ok = EGifPutScreenDesc(coder, frame->width, frame->height, 4, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!ok) return Failure(coder->Error);
  }
  bytes.clear();
  int left, top, right, bottom;
  ChangedRectangle(*frame, shown.get(), left, top, right, bottom);
  GraphicsControlBlock control;
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = centiseconds;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(coder, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK)
    return Failure(coder->Error);
  const int w = right - left + 1, h = bottom - top + 1;
  if (EGifPutImageDesc(coder, left, top, w, h, false, nullptr) != GIF_OK)
    return Failure(coder->Error);
  line.resize(static_cast<size_t>(w));
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* row = frame->pixels.data() + static_cast<size_t>(y) * frame->width + left;
    std::transform(row, row + w, line.begin(),
                   [](std::uint8_t v) { return std::min<std::uint8_t>(v, 15); });
    if (EGifPutLine(coder, line.data(), w) != GIF_OK) return Failure(coder->Error);
  }
  // The drawing may have the buffers again.
  frame.reset();
  shown.reset();
  return sys::Status::Ok();
}

}  // namespace

struct GifDevice::State {
  explicit State(bool force) : file(force) {}

  std::string path;
  int delayMs = 500;
  OutputFile file;
  GifFileType* gif = nullptr;
  sys::Status writeFailure;  // of the first write that failed
  bool started = false;
  // The frame last handed to the coders, and the one waiting until it is
  // known whether it is the last (which shows longer).
  std::shared_ptr<const Framebuffer> shown;
  std::shared_ptr<const Framebuffer> pending;
  // Frames are coded on the writers' threads and written in order.
  std::vector<GifJob> jobs;
  std::unique_ptr<OrderedWriter> writer;

  sys::Status Failure(const char* what) {
    if (!writeFailure.ok()) return writeFailure;
    return DeviceFailure(path, what);
  }
  sys::Status Start(int width, int height);
  sys::Status Hand(std::shared_ptr<const Framebuffer> frame, int centiseconds);
  sys::Status Write(const GifJob& job);
  void Discard() {
    writer.reset();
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
  ColorMapObject* map = PaletteMap();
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
  started = true;
  return sys::Status::Ok();
}

// On the writer thread whose turn it is: the frame's bytes go to the file.
sys::Status GifDevice::State::Write(const GifJob& job) {
  if (!started) {
    sys::Status status = Start(job.width, job.height);
    if (!status.ok()) return status;
  }
  if (const sys::Status written = file.Write(job.bytes); !written.ok() && writeFailure.ok())
    writeFailure = written;
  // Each frame goes to the file at once, so that a full disk ends the run here.
  if (const sys::Status flushed = file.Flush(); !flushed.ok() && writeFailure.ok())
    writeFailure = flushed;
  return writeFailure;
}

sys::Status GifDevice::State::Hand(std::shared_ptr<const Framebuffer> frame, int centiseconds) {
  if (!writer) {
    writer = std::make_unique<OrderedWriter>(
        WriterThreads(), 2, [this](int slot) { return jobs[static_cast<size_t>(slot)].Code(); },
        [this](int slot) { return Write(jobs[static_cast<size_t>(slot)]); });
    jobs = std::vector<GifJob>(static_cast<size_t>(writer->Slots()));
  }
  std::shared_ptr<const Framebuffer> before = std::move(shown);
  shown = frame;
  return writer->Hand([&](int slot) {
    GifJob& job = jobs[static_cast<size_t>(slot)];
    job.width = frame->width;
    job.height = frame->height;
    job.frame = std::move(frame);
    job.shown = std::move(before);
    job.centiseconds = centiseconds;
    job.path = &path;
  });
}

sys::Status GifDevice::Present(const FinishedFrame& frame) {
  State& s = *state_;
  if (!s.gif) return DeviceFailure(s.path, "not open");
  if (s.pending) {
    sys::Status status = s.Hand(std::move(s.pending), Centiseconds(s.delayMs));
    if (!status.ok()) {
      s.Discard();
      return status;
    }
  }
  s.pending = frame.Keep();
  return sys::Status::Ok();
}

sys::Status GifDevice::Close() {
  State& s = *state_;
  if (!s.gif) return sys::Status::Ok();
  if (!s.pending) {
    s.Discard();
    return sys::Status::Ok();
  }
  sys::Status status = s.Hand(std::move(s.pending), LastCentiseconds(s.delayMs));
  s.pending.reset();
  if (status.ok()) status = s.writer->Drain();
  if (!status.ok()) {
    s.Discard();
    return status;
  }
  s.writer.reset();
  s.shown.reset();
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
