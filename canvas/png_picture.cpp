#include "canvas/png_picture.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

namespace canvas {
namespace {

// 96 pixels per inch, the size a pixel has in SVG and CSS.
constexpr png_uint_32 DotsPerMeterAt96Dpi = 3780;

// What libpng's callbacks leave for the code that called it: libpng is C
// and leaves by longjmp, so nothing may be thrown through it. The reason
// is read once libpng has returned.
struct Encoding {
  std::string bytes;
  bool outOfMemory = false;
  std::string error;
};

Encoding& EncodingOf(png_structp png) { return *static_cast<Encoding*>(png_get_io_ptr(png)); }

void Append(png_structp png, png_bytep data, png_size_t length) {
  Encoding& encoding = EncodingOf(png);
  try {
    encoding.bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    encoding.outOfMemory = true;
  }
  // Outside the handler: the longjmp must not leave a caught exception.
  if (encoding.outOfMemory) png_error(png, "out of memory");
}

void NothingToFlush(png_structp) {}

// libpng's own handler would print its English reason on standard error.
void RememberError(png_structp png, png_const_charp message) {
  Encoding* encoding = static_cast<Encoding*>(png_get_error_ptr(png));
  if (encoding->error.empty()) encoding->error = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng's and zlib's memory, so that an allocation that fails is known
// for what it is rather than guessed from a message.
png_voidp Allocate(png_structp png, png_alloc_size_t size) {
  png_voidp memory = std::malloc(size);
  if (memory == nullptr) static_cast<Encoding*>(png_get_mem_ptr(png))->outOfMemory = true;
  return memory;
}

void Release(png_structp, png_voidp memory) { std::free(memory); }

// The canvas's 0xFFRRGGBB words as the PNG's R, G, B bytes.
void RgbRow(const uint32_t* words, int32_t width, std::vector<png_byte>& row) {
  for (int32_t x = 0; x < width; ++x) {
    row[3 * x] = static_cast<png_byte>(words[x] >> 16);
    row[3 * x + 1] = static_cast<png_byte>(words[x] >> 8);
    row[3 * x + 2] = static_cast<png_byte>(words[x]);
  }
}

// Everything libpng does, between one setjmp and the end: no object with a
// destructor is made after the setjmp, as a longjmp would skip it.
bool Encode(const TCanvas& canvas, Encoding& encoding, std::vector<png_byte>& row) {
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &encoding, RememberError,
                                              IgnoreWarning, &encoding, Allocate, Release);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &encoding, Append, NothingToFlush);
  const int32_t width = canvas.Width();
  const int32_t height = canvas.Height();
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, DotsPerMeterAt96Dpi, DotsPerMeterAt96Dpi, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    RgbRow(canvas.Bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width,
           row);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string PicturePng(const TCanvas& canvas) {
  Encoding encoding;
  std::vector<png_byte> row(3 * static_cast<std::size_t>(canvas.Width()));
  if (!Encode(canvas, encoding, row)) {
    if (encoding.outOfMemory || encoding.error.empty()) throw std::bad_alloc();
    throw std::runtime_error("PNG: " + encoding.error);
  }
  return std::move(encoding.bytes);
}

}  // namespace canvas
