#include "graphics/png_device.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "graphics/png_writer.h"

namespace graphics {

// One frame in hand at a time: the program draws the next frame while the
// thread codes and writes this one, and waits only when it is done first.
class PngWorker {
 public:
  explicit PngWorker(bool force) : force_(force), thread_([this] { Loop(); }) {}
  ~PngWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  // Waits until the frame before is written, then leaves this one to the
  // thread; the failure of the frame before instead, if it failed (this one
  // is then dropped).
  DeviceStatus Hand(const Framebuffer& pixels, std::string path) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return (!full_ && !busy_) || !failure_.ok(); });
    if (!failure_.ok()) return failure_;
    slot_.width = pixels.width;
    slot_.height = pixels.height;
    slot_.pixels.assign(pixels.pixels.begin(), pixels.pixels.end());
    slotPath_ = std::move(path);
    full_ = true;
    lock.unlock();
    changed_.notify_all();
    return DeviceStatus::Ok();
  }

  // Waits until every frame handed over is written or has failed.
  DeviceStatus Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return (!full_ && !busy_) || !failure_.ok(); });
    return failure_;
  }

 private:
  void Loop() {
    Framebuffer frame;
    std::string path;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        busy_ = false;
        changed_.notify_all();
        changed_.wait(lock, [this] { return full_ || stop_; });
        if (!full_) return;  // stopped with nothing left
        std::swap(frame, slot_);
        std::swap(path, slotPath_);
        full_ = false;
        busy_ = !failure_.ok() ? false : true;
      }
      changed_.notify_all();
      if (!busy_) continue;  // after a failure no frame is written any more
      std::string error;
      if (WritePng(frame, path, error, force_)) continue;
      // The writer's message starts with the path it could not write.
      const std::size_t colon = error.find(": ");
      std::lock_guard<std::mutex> lock(mutex_);
      if (failure_.ok()) {
        failure_ = DeviceStatus::Failed(
            path, colon == std::string::npos ? error : error.substr(colon + 2));
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  Framebuffer slot_;
  std::string slotPath_;
  bool full_ = false;  // a frame waits in the slot
  bool busy_ = true;   // the thread is writing a frame (or starting)
  bool stop_ = false;
  DeviceStatus failure_;
  bool force_;
  std::thread thread_;  // last: starts when the rest is ready
};

PngDevice::PngDevice(std::string dir, bool force) : files_(std::move(dir), ".png", force) {}

PngDevice::~PngDevice() = default;

DeviceStatus PngDevice::Present(const FinishedFrame& frame) {
  if (!worker_) worker_ = std::make_unique<PngWorker>(files_.force());
  return worker_->Hand(frame.pixels, files_.Path(frame.name, frame.number));
}

DeviceStatus PngDevice::Close() {
  DeviceStatus status = worker_ ? worker_->Drain() : DeviceStatus::Ok();
  worker_.reset();
  const DeviceStatus finished = files_.Finish();
  return status.ok() ? finished : status;
}

}  // namespace graphics
