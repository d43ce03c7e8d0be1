#pragma once
// The whole run as one animated GIF: the 16-colour palette, each frame
// stored as the rectangle that changed since the one before, a delay per
// frame (the last held longer), looping.

#include <memory>
#include <string>

#include "graphics/device.h"

namespace graphics {

class GifDevice : public Device {
 public:
  // `force`: root writes over a file without any write bit.
  GifDevice(std::string path, int delayMs, bool force = false);
  ~GifDevice() override;
  GifDevice(const GifDevice&) = delete;
  GifDevice& operator=(const GifDevice&) = delete;

  // Makes the folders above the file and starts it under a temporary name.
  sys::Status Open(int& width, int& height) override;
  sys::Status Present(const FinishedFrame& frame) override;
  // Writes the last frame and the end, and renames the file into place.
  // Without a frame no file is made.
  sys::Status Close() override;

  // Time each frame shows, in hundredths of a second (GIF's unit).
  static int Centiseconds(int ms);
  static int LastCentiseconds(int ms);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace graphics
