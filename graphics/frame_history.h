#pragma once
// The pictures already shown, kept so that a viewer can go back to them.
// Frames are stored run-length coded (a plot frame is mostly flat areas: a
// 640 x 480 frame of 300 KB takes 11 to 15 KB), and the history is bounded:
// when it would pass its byte budget, the oldest pictures go.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "graphics/framebuffer.h"

namespace graphics {

// Run-length code of a frame's palette indices, and back. Decoding checks
// every length against the frame's size, so a damaged code cannot write
// outside the frame: false then, and `frame` is left empty.
std::string EncodeFrameRuns(const Framebuffer& frame);
bool DecodeFrameRuns(const std::string& code, Framebuffer& frame);

// `Extra` is what the viewer shows with a picture (its texts, say).
template <typename Extra>
class FrameHistory {
 public:
  // `maxBytes` bounds everything an entry holds: its code, what the caller
  // says its extra takes, and the entry itself, so that many tiny pictures
  // are bounded too.
  explicit FrameHistory(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  void Push(const Framebuffer& frame, Extra extra, std::size_t extraBytes = 0) {
    Entry e{frame.width, frame.height, EncodeFrameRuns(frame), std::move(extra), 0};
    e.bytes = e.code.size() + extraBytes + sizeof(Entry);
    bytes_ += e.bytes;
    entries_.push_back(std::move(e));
    // The newest picture always stays, whatever its size.
    while (entries_.size() > 1 && bytes_ > maxBytes_) {
      bytes_ -= entries_.front().bytes;
      entries_.pop_front();
    }
  }

  // The extra of picture `back` steps before the newest, without decoding.
  const Extra* ExtraAt(std::size_t back) const {
    if (back >= entries_.size()) return nullptr;
    return &entries_[entries_.size() - 1 - back].extra;
  }

  std::size_t Size() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }

  // Picture `back` steps before the newest (0 = the newest).
  bool Get(std::size_t back, Framebuffer& frame, Extra* extra = nullptr) const {
    if (back >= entries_.size()) return false;
    const Entry& e = entries_[entries_.size() - 1 - back];
    frame = Framebuffer(e.width, e.height);
    if (!DecodeFrameRuns(e.code, frame)) return false;
    if (extra) *extra = e.extra;
    return true;
  }

  void Clear() {
    entries_.clear();
    bytes_ = 0;
  }

 private:
  struct Entry {
    int width, height;
    std::string code;
    Extra extra;
    std::size_t bytes;
  };
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::deque<Entry> entries_;
};

}  // namespace graphics
