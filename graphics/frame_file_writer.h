#pragma once
// Numbered frame files (PNG, SVG) coded on the writers' threads and written
// whole, in frame order, each under its final name only when complete.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/ordered_writer.h"
#include "graphics/output_files.h"

namespace graphics {

// `Job` holds what one frame needs, its `path`, and `Code()`, which makes
// the file's bytes (`Bytes()`) on a writer thread. Jobs are reused from frame
// to frame, so that their buffers are allocated once.
template <class Job>
class FrameFileWriter {
 public:
  // `force`: root writes over files without any write bit.
  explicit FrameFileWriter(bool force)
      : force_(force),
        writer_(
            WriterThreads(), 2, [this](int slot) { return JobAt(slot).Code(); },
            [this](int slot) {
              const Job& job = JobAt(slot);
              return WriteFileAtomically(job.path, job.Bytes(), force_);
            }) {
    jobs_.resize(static_cast<std::size_t>(writer_.Slots()));
  }

  // `fill(job)` prepares the next frame's job on the caller's thread; see
  // OrderedWriter::Hand.
  template <class Fill>
  sys::Status Hand(Fill fill) {
    return writer_.Hand([&](int slot) { fill(JobAt(slot)); });
  }
  // Waits until every frame handed over is written or has failed.
  sys::Status Drain() { return writer_.Drain(); }

 private:
  Job& JobAt(int slot) { return jobs_[static_cast<std::size_t>(slot)]; }

  bool force_;
  std::vector<Job> jobs_;
  OrderedWriter writer_;  // last: its threads stop before the jobs go
};

// Ends a run of frame files: waits for `writer` (when it started) and lets
// it go, then completes `files`; the first failure of the two.
template <class Writer>
sys::Status FinishFrameFiles(std::unique_ptr<Writer>& writer, FrameFiles& files) {
  const sys::Status status = writer ? writer->Drain() : sys::Status::Ok();
  writer.reset();
  const sys::Status finished = files.Finish();
  return status.ok() ? finished : status;
}

}  // namespace graphics
