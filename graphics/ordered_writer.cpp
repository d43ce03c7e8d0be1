#include "graphics/ordered_writer.h"

#include <sched.h>

#include <algorithm>
#include <utility>

namespace graphics {

int WriterThreads() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int count = sched_getaffinity(0, sizeof cores, &cores) == 0
                        ? CPU_COUNT(&cores)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(count, 1, 16);
}

OrderedWriter::OrderedWriter(int threads, int slotsPerThread, Step prepare, Step write)
    : prepare_(std::move(prepare)), write_(std::move(write)) {
  threadCount_ = std::max(threads, 1);
  const std::size_t slots = static_cast<std::size_t>(threadCount_ * std::max(slotsPerThread, 1));
  ready_.assign(slots, 0);
  prepared_.resize(slots);
  threads_.reserve(static_cast<std::size_t>(threadCount_));
}

OrderedWriter::~OrderedWriter() {
  Drain();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

sys::Status OrderedWriter::Hand(const std::function<void(int slot)>& fill) {
  std::unique_lock<std::mutex> lock(mutex_);
  room_.wait(lock, [this] {
    return ((handed_ != 1 || written_ > 0) && handed_ - written_ < Slots()) || !failure_.ok();
  });
  if (!failure_.ok()) return failure_;
  const int slot = static_cast<int>(handed_ % Slots());
  // The slot is free: no thread looks at its job until it is handed.
  lock.unlock();
  fill(slot);
  lock.lock();
  ++handed_;
  // A thread awake takes the job once done with its own; one is woken (a
  // costly call), or started while fewer run than allowed, only when the
  // jobs waiting outnumber those awake. A short run thus starts few threads,
  // each of which makes its buffers once.
  const int started = static_cast<int>(threads_.size());
  const bool wanted = handed_ - taken_ > started - idle_;
  const bool wake = wanted && idle_ > 0;
  lock.unlock();
  if (wake) {
    work_.notify_one();
  } else if (wanted && started < threadCount_) {
    threads_.emplace_back([this] { Loop(); });
  }
  return sys::Status::Ok();
}

sys::Status OrderedWriter::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  room_.wait(lock, [this] { return written_ == handed_; });
  return failure_;
}

void OrderedWriter::Fail(sys::Status status) {
  if (failure_.ok() && !status.ok()) failure_ = std::move(status);
}

void OrderedWriter::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (taken_ == handed_ && !stop_) {
      ++idle_;
      work_.wait(lock, [this] { return taken_ < handed_ || stop_; });
      --idle_;
    }
    if (taken_ == handed_) return;  // stopped with nothing left
    const auto slot = static_cast<std::size_t>(taken_ % Slots());
    ++taken_;
    const bool failed = !failure_.ok();
    lock.unlock();
    sys::Status prepared = failed ? sys::Status::Ok() : prepare_(static_cast<int>(slot));
    lock.lock();
    prepared_[slot] = std::move(prepared);
    ready_[slot] = 1;
    WriteReady(lock);
  }
}

void OrderedWriter::WriteReady(std::unique_lock<std::mutex>& lock) {
  if (writing_) return;  // the thread writing takes this job too
  writing_ = true;
  for (;;) {
    const auto slot = static_cast<std::size_t>(written_ % Slots());
    if (written_ == handed_ || !ready_[slot]) break;
    Fail(std::move(prepared_[slot]));
    prepared_[slot] = sys::Status::Ok();
    if (failure_.ok()) {
      lock.unlock();
      sys::Status written = write_(static_cast<int>(slot));
      lock.lock();
      Fail(std::move(written));
    }
    ready_[slot] = 0;
    ++written_;
    room_.notify_all();
  }
  writing_ = false;
}

}  // namespace graphics
