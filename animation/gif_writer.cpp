/*
 * Turns canvas pixels into palette indices and encodes them with giflib into a GIF held in memory.
 * CaptureFrame makes the frames; the GifWriter constructor writes the header and loop block,
 * AddFrame appends frames in call order, and Finish closes the stream and hands over the bytes.
 * giflib sends its output through the Write callback into output_, whose outOfMemory flag Check
 * and Finish turn into an exception. The same palette must serve CaptureFrame and the constructor,
 * since frames carry only indices.
 */
#include "animation/gif_writer.h"

#include <gif_lib.h>

#include <new>
#include <stdexcept>

namespace animation {
namespace {

// A palette of 2^n colours, as a GIF colour table must have.
bool IsGifPaletteSize(size_t size) { return size >= 2 && size <= 256 && (size & (size - 1)) == 0; }

}  // namespace

GifFrame CaptureFrame(const canvas::TCanvas& canvas, const canvas::TRect& area,
                      std::span<const canvas::TColor> palette) {
  GifFrame frame{area, {}, 0};
  frame.indices.reserve(size_t(area.Right - area.Left) * size_t(area.Bottom - area.Top));
  std::vector<uint32_t> pixels;
  for (const canvas::TColor& colour : palette) pixels.push_back(colour.Pixel());
  const uint32_t* bits = canvas.Bits();
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    const uint32_t* row = bits + size_t(y) * size_t(canvas.Width());
    for (int32_t x = area.Left; x < area.Right; ++x) {
      // The first matching entry wins, so with white, yellow, red, black a black pixel becomes 3.
      size_t index = 0;
      while (index < pixels.size() && pixels[index] != row[x]) ++index;
      if (index == pixels.size())
        throw std::invalid_argument("a pixel of a colour not in the palette");
      // The index fits a byte as long as the palette has at most 256 entries, the limit the
      // constructor sets.
      frame.indices.push_back(uint8_t(index));
    }
  }
  return frame;
}

GifWriter::GifWriter(int32_t width, int32_t height, std::span<const canvas::TColor> palette) {
  if (!IsGifPaletteSize(palette.size()))
    throw std::invalid_argument("a GIF palette of 2^n colours");
  if (width < 1 || height < 1 || width > 65535 || height > 65535)
    throw std::invalid_argument("a GIF of 1 to 65535 pixels each way");
  int error = 0;
  gif_.reset(EGifOpen(&output_, &GifWriter::Write, &error));
  if (!gif_) throw std::bad_alloc();
  // Frame delays and the loop are GIF89a's.
  EGifSetGifVersion(gif_.get(), true);

  std::vector<GifColorType> colours;
  for (const canvas::TColor& colour : palette)
    colours.push_back({colour.Red, colour.Green, colour.Blue});
  ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
  if (map == nullptr) throw std::bad_alloc();
  const int described = EGifPutScreenDesc(gif_.get(), width, height, map->BitsPerPixel, 0, map);
  // giflib keeps its own copy of the map. Freeing ours before Check means a throw cannot leak it.
  GifFreeMapObject(map);
  Check(described);

  // Loop for ever: the application block right after the global colour
  // table, where every player, LibreOffice's too, looks for it.
  static const char netscape[] = "NETSCAPE2.0";
  static const unsigned char loopForEver[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE));
  // 11 is the length of the name without its terminating zero.
  Check(EGifPutExtensionBlock(gif_.get(), 11, netscape));
  Check(EGifPutExtensionBlock(gif_.get(), sizeof loopForEver, loopForEver));
  Check(EGifPutExtensionTrailer(gif_.get()));
}

GifWriter::~GifWriter() = default;

// Closing still writes the trailer through Write, so output_ must outlive gif_; it does because it
// is declared first.
void GifWriter::CloseGif::operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }

int GifWriter::Write(GifFileType* gif, const unsigned char* data, int length) {
  Output& output = *static_cast<Output*>(gif->UserData);
  try {
    output.bytes.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    output.outOfMemory = true;
    // giflib takes a count other than the requested length as a failed write.
    return 0;
  }
  return length;
}

void GifWriter::AddFrame(const GifFrame& frame) {
  GraphicsControlBlock control{};
  // Earlier pixels must stay, because a later frame may cover only the area that changed.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = frame.delayHundredths;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  Check(EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension));

  const canvas::TRect& area = frame.area;
  const int width = area.Right - area.Left;
  const int height = area.Bottom - area.Top;
  // Without a colour table of its own the frame uses the global palette.
  Check(EGifPutImageDesc(gif_.get(), area.Left, area.Top, width, height, false, nullptr));
  // giflib reads the rows without changing them, through a pointer that
  // is not const.
  auto* row = const_cast<GifPixelType*>(frame.indices.data());
  for (int y = 0; y < height; ++y, row += width) Check(EGifPutLine(gif_.get(), row, width));
}

std::string GifWriter::Finish() {
  int error = 0;
  // After release gif_ is null, so the destructor cannot close it twice, and Check, which reads
  // gif_->Error, cannot be used here.
  const int closed = EGifCloseFile(gif_.release(), &error);
  if (output_.outOfMemory) throw std::bad_alloc();
  if (closed != GIF_OK) throw std::runtime_error(std::string("GIF: ") + GifErrorString(error));
  return std::move(output_.bytes);
}

void GifWriter::Check(int giflibResult) {
  // Tested first, since giflib would report the same failure only as a write error.
  if (output_.outOfMemory) throw std::bad_alloc();
  if (giflibResult == GIF_OK) return;
  if (gif_->Error == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
  throw std::runtime_error(std::string("GIF: ") + GifErrorString(gif_->Error));
}

}  // namespace animation
