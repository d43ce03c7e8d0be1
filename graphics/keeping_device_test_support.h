#pragma once
// A device for tests that keeps the frames' buffers, as a writer on another
// thread does, so that drawing goes on in the spare buffers it hands back.

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "graphics/device.h"

namespace graphics::testing {

// Keeps as many as `keep` of the newest frames.
class KeepingDevice : public Device {
 public:
  explicit KeepingDevice(std::size_t keep) : keep_(keep) {}
  sys::Status Open(int&, int&) override { return sys::Status::Ok(); }
  sys::Status Present(const FinishedFrame& frame) override {
    kept.push_back(frame.shared);
    buffers.insert(frame.shared.get());
    if (kept.size() > keep_) kept.erase(kept.begin());
    return sys::Status::Ok();
  }
  std::vector<std::shared_ptr<const Framebuffer>> kept;
  std::set<const Framebuffer*> buffers;  // every buffer a frame came in

 private:
  std::size_t keep_;
};

}  // namespace graphics::testing
