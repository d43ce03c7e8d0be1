/*
 * Turns a frame of palette indices into PNG bytes in memory, puts them on disk, and reads such
 * files back. EncodePng checks the frame, packs its pixels with FlatDeflate and has BuildFile wrap
 * the stream in chunks; WritePng adds the writing. The work buffers belong to the calling thread,
 * so threads coding at once do not share them. An error inside libpng jumps from OnError to the
 * setjmp of BuildFile or ReadPng, which frees what it holds and returns a Status.
 */
#include "graphics/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "graphics/flat_deflate.h"
#include "graphics/output_files.h"

namespace graphics {
namespace {

struct ErrorState {
  std::string message;
};

// libpng reports errors through longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
  // Copied, since libpng may have built the text in a buffer that is gone after the jump.
  if (state) state->message = message;
  // libpng forbids an error handler to return, so control leaves here for the caller's setjmp.
  png_longjmp(png, 1);
}

// Warnings are dropped: one alone fails neither a read nor a write.
void OnWarning(png_structp, png_const_charp) {}

// Buffers kept from frame to frame, so that a run of frames allocates once.
struct Scratch {
  std::vector<std::uint8_t> clamped;
  FlatDeflate encoder;
  std::vector<std::uint8_t> stream;
  std::vector<std::uint8_t> file;
};

Scratch& FrameScratch() {
  thread_local Scratch scratch;
  return scratch;
}

void AppendToFile(png_structp png, png_bytep data, size_t length) {
  auto* file = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  file->insert(file->end(), data, data + length);
}

// Passed although there is nothing to flush: given null, libpng would flush its I/O pointer as a
// FILE, and here that is a vector.
void NoFlush(png_structp) {}

// The PNG file in memory: libpng writes the signature and every chunk, the
// image data being the stream made above.
sys::Status BuildFile(const Framebuffer& frame, const std::vector<std::uint8_t>& stream,
                      size_t streamSize, std::vector<std::uint8_t>& file) {
  ErrorState state;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    return sys::Status::Failure(sys::Code::kIOError, "out of memory");
  }
  // Reached a second time when a later libpng call fails; `file` may then hold the first part of a
  // PNG.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return sys::Status::Failure(sys::Code::kIOError, state.message);
  }
  png_set_write_fn(png, &file, AppendToFile, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = kPalette[i].r;
    palette[i].green = kPalette[i].g;
    palette[i].blue = kPalette[i].b;
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  // The stream is compressed already, so it goes out as a raw chunk, to which libpng adds only
  // length, type and CRC. IEND is written by hand too, because png_write_end fails when libpng has
  // not coded the image data itself.
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), stream.data(), streamSize);
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  png_destroy_write_struct(&png, &info);
  return sys::Status::Ok();
}

}  // namespace

sys::Status EncodePng(const Framebuffer& frame, std::vector<std::uint8_t>& file) {
  // The product is taken in size_t: 50000 x 50000 is 2500000000, more than an int holds.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
    return sys::Status::Failure(sys::Code::kInvalidArgument, "empty frame");
  }
  Scratch& scratch = FrameScratch();
  scratch.stream.resize(FlatDeflateBound(frame.width, frame.height));
  std::uint8_t seen = 0;
  size_t streamSize = scratch.encoder.Encode(frame.pixels.data(), frame.width, frame.height,
                                             scratch.stream.data(), seen);
  if (seen > 15) {
    // Only frames not made by the drawing operations hold other values; they
    // are coded again from a clamped copy, so that a frame is always valid.
    scratch.clamped.resize(frame.pixels.size());
    std::transform(frame.pixels.begin(), frame.pixels.end(), scratch.clamped.begin(),
                   [](std::uint8_t v) { return std::min<std::uint8_t>(v, 15); });
    // The bound depends only on width and height, so the same stream buffer is large enough for
    // this second pass, which overwrites the first.
    streamSize = scratch.encoder.Encode(scratch.clamped.data(), frame.width, frame.height,
                                        scratch.stream.data(), seen);
  }
  file.clear();
  return BuildFile(frame, scratch.stream, streamSize, file);
}

sys::Status WritePngFile(const std::vector<std::uint8_t>& file, const std::string& path,
                         bool force) {
  // The frame goes where a link of that name leads; a pipe or a device of
  // that name is never replaced.
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), force);
}

sys::Status WritePng(const Framebuffer& frame, const std::string& path, bool force) {
  Scratch& scratch = FrameScratch();
  // EncodePng uses the same Scratch but touches only its other members, so its `file` can be the
  // output here.
  if (sys::Status encoded = EncodePng(frame, scratch.file); !encoded.ok()) {
    return encoded.WithPrefix(path + ": ");
  }
  return WritePngFile(scratch.file, path, force);
}

sys::Status ReadPng(const std::string& path, Framebuffer& frame) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return SystemFailure(path, errno);
  ErrorState state;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::fclose(file);
    return sys::Status::Failure(sys::Code::kIOError, "out of memory");
  }
  // Declared before setjmp, so that an error jump does not skip their destructors.
  std::vector<png_byte> row;
  Framebuffer result;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return sys::Status::Failure(sys::Code::kCorruption, path + ": " + state.message);
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // The row buffer below has one byte per pixel, which holds only for 8-bit indices; an RGB row
  // would overrun it threefold. The size limit keeps a damaged header from asking for a huge
  // frame: at most 16384 x 16384, or 268435456 pixels.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8 || width > 16384 || height > 16384) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return sys::Status::Failure(sys::Code::kCorruption, path + ": not an 8-bit palette PNG");
  }
  result = Framebuffer(static_cast<int>(width), static_cast<int>(height));
  row.resize(width);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (png_uint_32 x = 0; x < width; ++x) {
      // An index of 200 becomes 15, so the result stays within the 16 colours.
      result.pixels[static_cast<size_t>(y) * width + x] = row[x] > 15 ? 15 : row[x];
    }
  }
  // Reads on to the end chunk, so a file cut off after its last row still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  // Assigned only now, so a failed read leaves the caller's frame as it was.
  frame = std::move(result);
  return sys::Status::Ok();
}

}  // namespace graphics
