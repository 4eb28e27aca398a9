#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "animation/frame_schedule.h"
#include "animation/gif_writer.h"
#include "animation/trace_animation.h"
#include "plot/constants.h"
#include "trace/spiral_trace.h"

namespace {

// A GIF decoded by giflib: each frame's rectangle as 0xFFRRGGBB pixels,
// with the time it stays.
struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint32_t> pixels;
  int delayHundredths = 0;
};

struct DecodedGif {
  int width = 0;
  int height = 0;
  int paletteSize = 0;
  std::vector<GifFrame> frames;
};

// The read position giflib's callback keeps between calls. The bytes are borrowed and must outlive
// the decoding.
struct Reader {
  const std::string* bytes;
  size_t offset = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int length) {
  auto& reader = *static_cast<Reader*>(gif->UserData);
  // Near the end fewer bytes than asked for are handed over, and none after it, so a truncated GIF
  // makes giflib report an error instead of reading past the string.
  const size_t available = std::min(size_t(length), reader.bytes->size() - reader.offset);
  std::memcpy(into, reader.bytes->data() + reader.offset, available);
  reader.offset += available;
  return int(available);
}

DecodedGif Decode(const std::string& bytes) {
  Reader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) throw std::runtime_error("not a GIF");
  // Colours are taken from the global table alone, here and for each pixel below.
  DecodedGif decoded{gif->SWidth, gif->SHeight, gif->SColorMap->ColorCount, {}};
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    GifFrame frame{d.Left, d.Top, d.Width, d.Height, {}, 0};
    for (int p = 0; p < d.Width * d.Height; ++p) {
      const GifColorType c = gif->SColorMap->Colors[image.RasterBits[p]];
      // The same 32-bit layout as the canvas's pixels, so that the pictures can be compared word
      // for word.
      frame.pixels.push_back(0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue);
    }
    // Zeroed first, so that an image without a graphics control block counts as having no delay.
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    frame.delayHundredths = control.DelayTime;
    decoded.frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

// Plays a decoded GIF forwards, each frame drawn over the ones before it,
// as a player shows it.
class Player {
 public:
  explicit Player(const DecodedGif& gif)
      : gif_(gif), screen_(size_t(gif.width) * size_t(gif.height), 0) {}

  // The picture shown at `milliseconds` into the animation, which must not
  // lie before the last one asked for.
  const std::vector<uint32_t>& ShownAt(int64_t milliseconds) {
    // The first frame is drawn whatever the time. shownUntil_ is the sum of the delays of the
    // frames drawn so far, which is when the next one takes over: after delays of 20 and 40 ms,
    // the third frame appears at 60 ms. The loop catches up when several frames have fallen due.
    while (next_ < gif_.frames.size() && (next_ == 0 || milliseconds >= shownUntil_)) {
      const GifFrame& frame = gif_.frames[next_++];
      for (int y = 0; y < frame.height; ++y) {
        std::copy_n(frame.pixels.begin() + y * frame.width, frame.width,
                    screen_.begin() + (frame.top + y) * gif_.width + frame.left);
      }
      shownUntil_ += frame.delayHundredths * 10;
    }
    return screen_;
  }

 private:
  // Borrowed, so the decoded GIF must outlive its player.
  const DecodedGif& gif_;
  std::vector<uint32_t> screen_;
  size_t next_ = 0;
  int64_t shownUntil_ = 0;
};

// The trace on a canvas of its own, ticked on demand.
struct Reference {
  explicit Reference(const animation::TraceRoad& road)
      : canvas(road.width, road.height), frame(road.width, road.height) {
    trace.Start(canvas, frame, road.targetAngle, road.coefficientA);
  }
  // The total is counted from the start, not from the last call: After(20) and then After(40)
  // ticks 20 more times. A smaller total cannot take the canvas back, and once the trace has ended
  // the picture stays. The pixels are returned as a copy, which later ticks leave alone.
  std::vector<uint32_t> After(uint64_t ticks) {
    for (; done < ticks && trace.Tracing(); ++done) trace.Tick(canvas, frame);
    return {canvas.Bits(), canvas.Bits() + size_t(canvas.Width()) * canvas.Height()};
  }
  trace::SpiralTrace trace{plot::StartAngle};
  canvas::TCanvas canvas;
  plot::PlotFrame frame;
  uint64_t done = 0;
};

struct Road {
  const char* what;
  animation::TraceRoad road;
  std::optional<int64_t> milliseconds;
  uint64_t lastVisibleTick;  // found by ticking the trace and looking
  double speed = 1;
};

TEST(TraceGif, EveryFrameTimeShowsTheTraceAsItStoodThen) {
  const Road roads[] = {
      {"the typical road", {561, 577, 30, 5}, std::nullopt, 0},
      {"a negative a", {561, 577, 30, -5}, std::nullopt, 0},
      {"the typical road in 7.5 s", {561, 577, 30, 5}, 7500, 0},
      {"the typical road at half speed", {561, 577, 30, 5}, std::nullopt, 0, 0.5},
      {"the typical road at 4×", {561, 577, 30, 5}, std::nullopt, 0, 4},
      {"a small picture", {40, 30, 30, 0.2}, std::nullopt, 0},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    const DecodedGif gif = Decode(animation::TraceGif(r.road, r.milliseconds, {}, r.speed));
    ASSERT_EQ(gif.width, r.road.width);
    ASSERT_EQ(gif.height, r.road.height);
    EXPECT_EQ(gif.paletteSize, 4);

    // The last tick that changes a pixel, found by looking.
    Reference looking(r.road);
    uint64_t lastVisible = 0;
    std::vector<uint32_t> before = looking.After(0);
    // This points at the canvas's own pixels and so sees each tick, while `before` is a copy from
    // the last change.
    const uint32_t* now = looking.canvas.Bits();
    // The bound on ticks keeps the test finite if a trace does not end.
    for (uint64_t tick = 1; looking.trace.Tracing() && tick < 100000; ++tick) {
      looking.trace.Tick(looking.canvas, looking.frame);
      if (std::equal(before.begin(), before.end(), now)) continue;
      lastVisible = tick;
      before.assign(now, now + before.size());
    }
    // Built from the last tick that changes a pixel, so ticks after it that draw nothing new add
    // no frames.
    const animation::FrameSchedule schedule(lastVisible, r.milliseconds, r.speed);

    Reference reference(r.road);
    Player player(gif);
    // Times at which the GIF has no new frame are compared too, so a change left out or shown late
    // fails here.
    for (int64_t k = 0; k <= schedule.LastFrame(); ++k) {
      const uint64_t ticks = schedule.TicksShownBy(k);
      ASSERT_EQ(player.ShownAt(k * animation::FrameMilliseconds), reference.After(ticks))
          << "frame " << k << " after " << ticks << " ticks";
    }
    // Frames that change something, each staying 20 ms or a multiple of it,
    // up to the end, which stays 3 s.
    int64_t total = 0;
    for (size_t i = 0; i + 1 < gif.frames.size(); ++i) {
      // Delays are in hundredths of a second, so an even number is a multiple of 20 ms.
      EXPECT_EQ(gif.frames[i].delayHundredths % 2, 0);
      total += gif.frames[i].delayHundredths * 10;
    }
    EXPECT_EQ(total, schedule.LastFrame() * animation::FrameMilliseconds);
    // A tick a millisecond at 1×, 1/speed of that at another speed, to
    // the frame that shows the last one.
    const double traced = double(r.milliseconds.value_or(int64_t(lastVisible))) / r.speed;
    // The length is rounded up to a whole frame, by less than one frame: 2991 ticks at 4× take
    // 747.75 ms and end at 760 ms.
    EXPECT_GE(double(total), traced);
    EXPECT_LT(double(total), traced + animation::FrameMilliseconds);
    EXPECT_EQ(gif.frames.back().delayHundredths, 300);
  }
}

TEST(TraceGif, TheFirstFrameIsTheWholePictureAndTheRestOnlyWhatChanged) {
  const DecodedGif gif = Decode(animation::TraceGif({561, 577, 30, 5}, std::nullopt));
  ASSERT_GT(gif.frames.size(), 100u);
  EXPECT_EQ(gif.frames[0].width, 561);
  EXPECT_EQ(gif.frames[0].height, 577);
  for (size_t i = 1; i < gif.frames.size(); ++i) {
    // Each later frame must cover less than a quarter of the picture's area, which a full redraw
    // would not.
    EXPECT_LT(gif.frames[i].width * gif.frames[i].height, 561 * 577 / 4) << i;
  }
}

TEST(TraceGif, WithoutATraceIsThePictureAfterOkHeld) {
  // For these targets no tick changes the picture, so one frame is left, held for the final 3 s.
  for (double target : {0.0, -3.0, 0.1}) {
    SCOPED_TRACE(target);
    const DecodedGif gif = Decode(animation::TraceGif({561, 577, target, 5}, std::nullopt));
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.frames[0].delayHundredths, 300);
    EXPECT_EQ(gif.frames[0].pixels, Reference({561, 577, target, 5}).After(0));
  }
}

// The loop block comes right after the global colour table: LibreOffice
// looks for it nowhere else.
TEST(GifWriter, LoopsForEverFromRightAfterTheColourTable) {
  animation::GifWriter writer(3, 2, animation::TracePalette);
  canvas::TCanvas canvas(3, 2);
  writer.AddFrame(
      animation::CaptureFrame(canvas, canvas::Rect(0, 0, 3, 2), animation::TracePalette));
  const std::string gif = writer.Finish();
  // The header, colour table, loop block and trailer take 45 bytes together, so a longer file also
  // holds image data.
  ASSERT_GT(gif.size(), 45u);
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  // The signature and screen descriptor take 13 bytes, and four colours take 3 bytes each, so the
  // table ends at 25.
  const size_t tableEnd = 13 + 4 * 3;
  EXPECT_EQ(gif.substr(tableEnd, 3), "\x21\xFF\x0B");
  EXPECT_EQ(gif.substr(tableEnd + 3, 11), "NETSCAPE2.0");
  // A sub-block of 3 bytes: the identifier 1, then a loop count of 0, which means for ever, and a
  // closing zero. The length is passed because the literal contains zero bytes.
  EXPECT_EQ(gif.substr(tableEnd + 14, 5), std::string("\x03\x01\x00\x00\x00", 5));
  EXPECT_EQ(gif.back(), '\x3B');
}

TEST(GifWriter, RefusesWhatAGifCannotHold) {
  // A GIF colour table's size is a power of two, which three is not.
  const canvas::TColor three[] = {canvas::clWhite, canvas::clRed, canvas::clBlack};
  EXPECT_THROW(animation::GifWriter(3, 2, three), std::invalid_argument);
  EXPECT_THROW(animation::GifWriter(0, 2, animation::TracePalette), std::invalid_argument);
  // GIF stores width and height in 16 bits, so 65535 is the most it can hold.
  EXPECT_THROW(animation::GifWriter(70000, 2, animation::TracePalette), std::invalid_argument);

  canvas::TCanvas canvas(3, 2);
  // One pixel in a colour outside the palette is enough for the capture to be refused.
  canvas.Brush.Color = canvas::clBtnFace;
  canvas.FillRect(canvas::Rect(1, 1, 2, 2));
  EXPECT_THROW(animation::CaptureFrame(canvas, canvas::Rect(0, 0, 3, 2), animation::TracePalette),
               std::invalid_argument);
}

}  // namespace
