#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/colors.h"
#include "canvas/rect.h"

struct GifFileType;

namespace animation {

// A part of the picture as a GIF frame: the pixels of `area` as indices
// into the palette, row by row, and how long the frame stays.
struct GifFrame {
  canvas::TRect area;
  std::vector<uint8_t> indices;
  int delayHundredths = 0;
};

// The pixels of `area` of the canvas as indices into `palette`. Every pixel
// must have one of the palette's colours (std::invalid_argument otherwise).
GifFrame CaptureFrame(const canvas::TCanvas& canvas, const canvas::TRect& area,
                      std::span<const canvas::TColor> palette);

// An animated GIF written into memory with giflib: a GIF89a picture of the
// given size and global palette (2, 4, 8 … 256 colours) that loops for
// ever. Each frame is drawn over the ones before it and stays for its
// delay. Throws std::bad_alloc when memory runs out.
class GifWriter {
 public:
  GifWriter(int32_t width, int32_t height, std::span<const canvas::TColor> palette);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  void AddFrame(const GifFrame& frame);
  // The whole file; the writer takes no frame after it.
  std::string Finish();

 private:
  static int Write(GifFileType* gif, const unsigned char* data, int length);
  void Check(int giflibResult);

  struct CloseGif {
    void operator()(GifFileType* gif) const;
  };

  // What giflib has written so far. An exception must not pass through
  // giflib's C code: running out of memory there is noted, reported to
  // giflib as a failed write, and thrown once giflib is back.
  struct Output {
    std::string bytes;
    bool outOfMemory = false;
  };

  Output output_;
  std::unique_ptr<GifFileType, CloseGif> gif_;
};

}  // namespace animation
