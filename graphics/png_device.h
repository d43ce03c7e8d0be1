#pragma once
// Every frame as a palette PNG file in one folder.

#include <memory>
#include <string>

#include "graphics/device.h"
#include "graphics/frame_file_writer.h"
#include "graphics/output_files.h"

namespace graphics {

class PngWorker;

// Frames are coded on threads of their own (as many as the cores) while the
// program draws the next ones, and written in frame order: Present keeps the
// frame's buffer (no copy), waiting only while two frames a thread are in
// hand, and returns. A
// frame that cannot be written is reported by a later Present, or by Close,
// which waits until every frame handed over is on disk (or has failed). Each
// file appears under its final name only when complete.
class PngDevice : public Device {
 public:
  explicit PngDevice(std::string dir, bool force = false);
  ~PngDevice() override;
  // The folder is made when missing, so that a fresh name works.
  sys::Status Open(int&, int&) override { return files_.Open(); }
  // Hands DIR/<name>-NNNN.png to the writer.
  sys::Status Present(const FinishedFrame& frame) override;
  sys::Status Close() override;

 private:
  FrameFiles files_;
  std::unique_ptr<PngWorker> worker_;
};

}  // namespace graphics
