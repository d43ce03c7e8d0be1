#pragma once
// Frames as 8-bit palette PNG files.

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/framebuffer.h"
#include "system/status.h"

namespace graphics {

// Writes `frame` to `path` as an 8-bit PNG with the 16-colour palette, tuned
// for flat frames (no row filter; the image data coded as runs and repeats of
// the row above, see flat_deflate.h). Indices above 15 are written as 15. A
// failure says "PATH: REASON" when the file cannot be written. The file
// appears under `path` only when complete (see WriteFileAtomically), so that
// neither a failure nor an interrupted run leaves part of a frame. `force`:
// root writes over a file without any write bit.
sys::Status WritePng(const Framebuffer& frame, const std::string& path, bool force = false);

// WritePng in its two steps, for writers that code frames on several threads
// and write them in order: the file's bytes into `file` (a failure names no
// path: sys::Code::kInvalidArgument for an empty frame), then the bytes to
// `path` (as WritePng writes them).
sys::Status EncodePng(const Framebuffer& frame, std::vector<std::uint8_t>& file);
sys::Status WritePngFile(const std::vector<std::uint8_t>& file, const std::string& path,
                         bool force = false);

// Reads a palette PNG written by WritePng (or any 8-bit palette PNG whose
// indices are below 16) into `frame`. A file that cannot be opened fails as
// the system refused it, one that is no such PNG with sys::Code::kCorruption;
// the message starts with the path.
sys::Status ReadPng(const std::string& path, Framebuffer& frame);

}  // namespace graphics
