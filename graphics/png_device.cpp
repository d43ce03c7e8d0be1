#include "graphics/png_device.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/ordered_writer.h"
#include "graphics/output_files.h"
#include "graphics/png_writer.h"

namespace graphics {

// Frames are coded on as many threads as the process has cores, each frame
// by one thread, and written in frame order. At most two frames a thread are
// in hand; the frames' buffers go back to the drawing once coded.
class PngWorker {
 public:
  explicit PngWorker(bool force)
      : force_(force),
        writer_(
            WriterThreads(), 2, [this](int slot) { return Encode(jobs_[slot]); },
            [this](int slot) { return Write(jobs_[slot]); }) {
    jobs_.resize(static_cast<std::size_t>(writer_.Slots()));
  }

  // Leaves the frame to the threads, which keep its buffer until it is
  // coded; the failure of a frame before instead, if one failed (this one
  // is then dropped).
  DeviceStatus Hand(std::shared_ptr<const Framebuffer> pixels, std::string path) {
    return writer_.Hand([&](int slot) {
      Job& job = jobs_[static_cast<std::size_t>(slot)];
      job.frame = std::move(pixels);
      job.path = std::move(path);
    });
  }

  // Waits until every frame handed over is written or has failed.
  DeviceStatus Drain() { return writer_.Drain(); }

 private:
  struct Job {
    std::shared_ptr<const Framebuffer> frame;
    std::string path;
    std::vector<std::uint8_t> file;
  };

  static DeviceStatus Encode(Job& job) {
    std::string error;
    const bool coded = EncodePng(*job.frame, job.file, error);
    job.frame.reset();  // the drawing may have the buffer again
    return coded ? DeviceStatus::Ok() : DeviceStatus::Failed(job.path, error);
  }

  DeviceStatus Write(const Job& job) const {
    return WriteFileAtomically(
        job.path, std::string_view(reinterpret_cast<const char*>(job.file.data()), job.file.size()),
        force_);
  }

  bool force_;
  std::vector<Job> jobs_;
  OrderedWriter writer_;  // last: its threads stop before the jobs go
};

PngDevice::PngDevice(std::string dir, bool force) : files_(std::move(dir), ".png", force) {}

PngDevice::~PngDevice() = default;

DeviceStatus PngDevice::Present(const FinishedFrame& frame) {
  if (!worker_) worker_ = std::make_unique<PngWorker>(files_.force());
  return worker_->Hand(frame.Keep(), files_.Path(frame.name, frame.number));
}

DeviceStatus PngDevice::Close() {
  DeviceStatus status = worker_ ? worker_->Drain() : DeviceStatus::Ok();
  worker_.reset();
  const DeviceStatus finished = files_.Finish();
  return status.ok() ? finished : status;
}

}  // namespace graphics
