#include "graphics/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace graphics {
namespace {

struct ErrorState {
  std::string message;
};

// libpng reports errors through longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
  if (state) state->message = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const Framebuffer& frame, const std::string& path, std::string& error) {
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
    error = "empty frame";
    return false;
  }
  const std::string temp = path + ".part";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) {
    error = temp + ": " + std::strerror(errno);
    return false;
  }
  ErrorState state;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    std::remove(temp.c_str());
    error = "out of memory";
    return false;
  }
  // Colour indices clamped on the way out, so a frame is always valid PNG.
  std::vector<png_byte> row(static_cast<size_t>(frame.width));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(temp.c_str());
    error = path + ": " + state.message;
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = kPalette[i].r;
    palette[i].green = kPalette[i].g;
    palette[i].blue = kPalette[i].b;
  }
  png_set_PLTE(png, info, palette, 16);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_level(png, 1);
  // Indices are clamped below, so libpng's check of every pixel against the
  // palette would only cost time.
  png_set_check_for_invalid_index(png, 0);
  png_write_info(png, info);
  // Frames of the drawing operations hold only palette indices; only other
  // frames need the copy that clamps them.
  std::uint8_t highest = 0;
  for (std::uint8_t v : frame.pixels) highest = std::max(highest, v);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* src = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
    if (highest <= 15) {
      png_write_row(png, src);
      continue;
    }
    for (int x = 0; x < frame.width; ++x) row[x] = src[x] > 15 ? 15 : src[x];
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    std::remove(temp.c_str());
    error = path + ": cannot write";
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Framebuffer& frame, std::string& error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  ErrorState state;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::fclose(file);
    error = "out of memory";
    return false;
  }
  std::vector<png_byte> row;
  Framebuffer result;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    error = path + ": " + state.message;
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8 || width > 16384 || height > 16384) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    error = path + ": not an 8-bit palette PNG";
    return false;
  }
  result = Framebuffer(static_cast<int>(width), static_cast<int>(height));
  row.resize(width);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (png_uint_32 x = 0; x < width; ++x) {
      result.pixels[static_cast<size_t>(y) * width + x] = row[x] > 15 ? 15 : row[x];
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  frame = std::move(result);
  return true;
}

}  // namespace graphics
