#pragma once
// Jobs prepared on several threads and written strictly in the order they
// were handed over: frames coded in parallel, files written one after the
// other, so that an interrupted run leaves the first frames and never a gap.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "graphics/device.h"

namespace graphics {

// The threads a pool of writers gets: the cores this process may run on
// (taskset counts), at least one and at most 16.
int WriterThreads();

// The caller keeps one job per slot (Slots() of them) and reuses them, so
// that a run allocates its buffers once: Hand fills the next free slot on the
// caller's thread, `prepare` then runs on a pool thread, `write` on one
// thread at a time in hand-over order. The first failure is kept: jobs handed
// over after it are neither prepared nor written, and a later Hand or Drain
// reports it. Each slot is used by one side at a time, so jobs need no lock.
// Hand and Drain are called from one thread (the drawing).
class OrderedWriter {
 public:
  using Step = std::function<sys::Status(int slot)>;
  OrderedWriter(int threads, int slotsPerThread, Step prepare, Step write);
  // Drains, then stops the threads.
  ~OrderedWriter();
  OrderedWriter(const OrderedWriter&) = delete;
  OrderedWriter& operator=(const OrderedWriter&) = delete;

  int Slots() const { return static_cast<int>(ready_.size()); }
  // Waits for a free slot and calls `fill(slot)`, then leaves the job to the
  // threads. A failure of a job before instead, when one failed (`fill` is
  // not called then). The second job waits until the first is written, so
  // that a folder that takes no file is reported at once.
  sys::Status Hand(const std::function<void(int slot)>& fill);
  // Waits until every job handed over is written or dropped.
  sys::Status Drain();

 private:
  void Loop();
  // Writes the jobs that are ready, in order, while no other thread does.
  void WriteReady(std::unique_lock<std::mutex>& lock);
  void Fail(sys::Status status);

  Step prepare_, write_;
  std::mutex mutex_;
  std::condition_variable room_;       // the caller waits for a slot, or the end
  std::condition_variable work_;       // the threads wait for jobs
  std::vector<char> ready_;            // the slot's job is prepared
  std::vector<sys::Status> prepared_;  // what each slot's preparation gave
  long long handed_ = 0;               // jobs handed over so far
  long long taken_ = 0;                // jobs a thread took to prepare
  long long written_ = 0;              // jobs written (or dropped), in order
  bool writing_ = false;               // a thread is writing
  int threadCount_ = 1;                // the most threads that may run
  int idle_ = 0;                       // threads waiting for a job
  bool stop_ = false;
  sys::Status failure_;
  std::vector<std::thread> threads_;  // started by Hand as the work asks
};

}  // namespace graphics
