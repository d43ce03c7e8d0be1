#include "graphics/png_device.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphics/png_writer.h"

namespace graphics {

// Frames are coded on as many threads as the machine has cores, each frame
// by one thread, and written in frame order, so that an interrupted run
// leaves the first frames of the run and never a gap. At most two frames a
// thread are in hand; their buffers go round, so that a run allocates once.
class PngWorker {
 public:
  explicit PngWorker(bool force)
      : force_(force), threadCount_(std::clamp<int>(std::thread::hardware_concurrency(), 1, 16)) {
    turns_ = std::vector<std::condition_variable>(static_cast<std::size_t>(threadCount_));
    for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this, i] { Loop(i); });
  }
  ~PngWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // Waits for room, then leaves a copy of the frame to the threads; the
  // failure of a frame before instead, if one failed (this one is then
  // dropped).
  sys::Status Hand(const Framebuffer& pixels, std::string path) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The second frame waits for the first to be on disk: a folder or disk
    // that takes no frames is then reported at once, as a single writer did.
    room_.wait(lock, [this] {
      return ((handed_ != 1 || written_ > 0) && inHand_ < 2 * threadCount_) || !failure_.ok();
    });
    if (!failure_.ok()) return failure_;
    Job job;
    if (!spare_.empty()) {
      job.frame = std::move(spare_.back());
      spare_.pop_back();
    }
    job.frame.width = pixels.width;
    job.frame.height = pixels.height;
    job.frame.pixels.assign(pixels.pixels.begin(), pixels.pixels.end());
    job.path = std::move(path);
    job.order = handed_++;
    ++inHand_;
    queue_.push_back(std::move(job));
    lock.unlock();
    work_.notify_one();
    return sys::Status::Ok();
  }

  // Waits until every frame handed over is written or has failed.
  sys::Status Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return inHand_ == 0; });
    return failure_;
  }

 private:
  struct Job {
    Framebuffer frame;
    std::string path;
    long long order = 0;
  };

  // Thread `index`: codes the next frame, waits for its turn, writes it. Each
  // thread waits on a condition of its own, so that a frame written wakes
  // only the thread whose frame is next.
  void Loop(int index) {
    std::vector<std::uint8_t> file;
    for (;;) {
      Job job;
      bool failed = false;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [this] { return !queue_.empty() || stop_; });
        if (queue_.empty()) return;  // stopped with nothing left
        job = std::move(queue_.front());
        queue_.pop_front();
        failed = !failure_.ok();
      }
      // After a failure the frame is dropped uncoded.
      sys::Status status = failed ? sys::Status::Ok() : EncodePng(job.frame, file);
      if (!status.ok()) status = status.WithPrefix(job.path + ": ");
      std::unique_lock<std::mutex> lock(mutex_);
      spare_.push_back(std::move(job.frame));
      if (written_ != job.order) {
        waiting_[job.order] = index;
        turns_[static_cast<std::size_t>(index)].wait(lock, [&] { return written_ == job.order; });
        waiting_.erase(job.order);
      }
      if (!failed && status.ok() && failure_.ok()) {
        lock.unlock();
        status = WritePngFile(file, job.path, force_);
        lock.lock();
      }
      // After a failure no frame is written any more; the first one is kept.
      if (!status.ok() && failure_.ok()) failure_ = std::move(status);
      ++written_;
      --inHand_;
      const auto next = waiting_.find(written_);
      if (next != waiting_.end()) turns_[static_cast<std::size_t>(next->second)].notify_one();
      lock.unlock();
      room_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable room_;  // the program waits for room, or the end
  std::condition_variable work_;  // the threads wait for frames
  std::vector<std::condition_variable> turns_;
  std::unordered_map<long long, int> waiting_;  // frame order -> thread waiting to write it
  std::deque<Job> queue_;
  std::vector<Framebuffer> spare_;
  long long handed_ = 0;   // frames handed over so far
  long long written_ = 0;  // frames written (or dropped) so far, in order
  int inHand_ = 0;         // handed over and not yet written
  bool stop_ = false;
  sys::Status failure_;
  bool force_;
  int threadCount_;
  std::vector<std::thread> threads_;  // last: start when the rest is ready
};

PngDevice::PngDevice(std::string dir, bool force) : files_(std::move(dir), ".png", force) {}

PngDevice::~PngDevice() = default;

sys::Status PngDevice::Present(const FinishedFrame& frame) {
  if (!worker_) worker_ = std::make_unique<PngWorker>(files_.force());
  return worker_->Hand(frame.pixels, files_.Path(frame.name, frame.number));
}

sys::Status PngDevice::Close() {
  sys::Status status = worker_ ? worker_->Drain() : sys::Status::Ok();
  worker_.reset();
  const sys::Status finished = files_.Finish();
  return status.ok() ? finished : status;
}

}  // namespace graphics
