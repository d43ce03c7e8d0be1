/*
 * Turns each presented frame into a PngJob, which PngWorker codes with EncodePng away from the
 * caller and whose bytes then go to the job's path. The worker is made at the first Present and
 * lives until the device goes; Close finishes it together with files_.
 */
#include "graphics/png_device.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/png_writer.h"

namespace graphics {
namespace {

// A frame to code; the drawing has its buffer again once it is coded.
struct PngJob {
  std::shared_ptr<const Framebuffer> frame;
  std::string path;
  std::vector<std::uint8_t> file;

  sys::Status Code() {
    const sys::Status coded = EncodePng(*frame, file);
    frame.reset();
    return coded.WithPrefix(path + ": ");
  }
  std::string_view Bytes() const {
    return {reinterpret_cast<const char*>(file.data()), file.size()};
  }
};

}  // namespace

class PngWorker : public FrameFileWriter<PngJob> {
  using FrameFileWriter::FrameFileWriter;
};

PngDevice::PngDevice(std::string dir, bool force) : files_(std::move(dir), ".png", force) {}

// Defined here because unique_ptr needs the complete PngWorker to delete it.
PngDevice::~PngDevice() = default;

sys::Status PngDevice::Present(const FinishedFrame& frame) {
  if (!worker_) worker_ = std::make_unique<PngWorker>(files_.force());
  std::string path = files_.Path(frame.name, frame.number);
  return worker_->Hand([&](PngJob& job) {
    job.frame = frame.Keep();
    job.path = std::move(path);
  });
}

// worker_ is still null here when no frame was presented.
sys::Status PngDevice::Close() { return FinishFrameFiles(worker_, files_); }

}  // namespace graphics
