#include "web/page_program.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

#include "layout/message_boxes.h"
#include "sound/trace_sound.h"

namespace web {
namespace {

// The window's spiral timer fires every millisecond.
constexpr int64_t TickMicroseconds = 1000;
constexpr int64_t SoundLeadSamples =
    int64_t(PageProgram::SoundLeadMilliseconds) * sound::SampleRate / 1000;

// 0xFFRRGGBB to the word whose bytes in memory are R, G, B, 0xFF: red and
// blue swap places, green stays where it is, and the page is opaque.
constexpr uint32_t RgbaOf(uint32_t pixel) {
  return 0xFF000000u | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
}
static_assert(RgbaOf(0x00123456u) == 0xFF563412u);

}  // namespace

// As the window does when it is first shown: the first point is drawn at
// the start angle.
PageProgram::PageProgram() {
  program_.ShowFirst();
  description_ = program_.Description();
}

OkOutcome PageProgram::Ok(std::string_view angleText, std::string_view coefficientText, int width,
                          int height) {
  try {
    const std::optional<std::string_view> rejection = program_.Ok(angleText, coefficientText, [&] {
      UsePictureSize(width, height);
      return Picture();
    });
    if (rejection) return {OkOutcome::Message, std::string(*rejection)};
    description_ = program_.Description();
    ticks_.Start(0, TickMicroseconds);
    if (soundOn_ && Tracing()) sound_.Start(Frame(), program_.Trace(), SoundLeadSamples);
    return {};
  } catch (const std::bad_alloc&) {
    return {OkOutcome::ErrorBox, layout::ErrorBoxText(layout::OutOfMemoryMessage)};
  } catch (const std::exception& error) {
    return {OkOutcome::ErrorBox, layout::ErrorBoxText(error.what())};
  }
}

bool PageProgram::Tick() {
  if (!Tracing()) return false;
  const bool goesOn = program_.Tick(Picture());
  if (soundOn_) {
    sound_.Follow(program_.Trace());
    if (!goesOn) sound_.Finish();
  }
  if (goesOn) return true;
  description_ = program_.Description();
  return false;
}

void PageProgram::SetSoundOn(bool on) {
  soundOn_ = on;
  if (!on) {
    sound_.Stop();
  } else if (Tracing()) {
    sound_.Start(Frame(), program_.Trace(), SoundLeadSamples);
  }
}

void PageProgram::PlayWholeTrace() {
  if (!canvas_) return;
  sound_.Replay(sound::WholeTraceSamples(program_.Trace(), Frame()));
}

bool PageProgram::RenderSound(int count) {
  soundSamples_.clear();
  return sound_.Render(count, soundSamples_);
}

bool PageProgram::RunFrame(int64_t now, int64_t frameInterval,
                           const std::function<int64_t()>& clock) {
  ticks_.DropTicksBefore(now - trace::CatchUpWindow(frameInterval));
  const int64_t started = clock();
  bool going = Tracing();
  for (int ticks = 1; going && ticks_.Due(now); ++ticks) {
    ticks_.Advance();
    going = Tick();
    if (ticks % TicksPerClockReading == 0 && clock() - started > frameInterval) break;
  }
  return going;
}

void PageProgram::Clear() {
  sound_.Stop();
  program_.Clear(canvas_ ? std::optional<program::Picture>(Picture()) : std::nullopt);
  description_ = program_.Description();
}

canvas::TRect PageProgram::TakeChanges() {
  const canvas::TRect changed = changed_.Bounds();
  changed_ = {};
  if (changed.IsEmpty()) return {};
  const uint32_t* bits = canvas_->Bits();
  const size_t width = static_cast<size_t>(canvas_->Width());
  for (int y = changed.Top; y < changed.Bottom; ++y) {
    const size_t rowStart = static_cast<size_t>(y) * width;
    for (int x = changed.Left; x < changed.Right; ++x) {
      rgba_[rowStart + x] = RgbaOf(bits[rowStart + x]);
    }
  }
  return changed;
}

// The desktop's picture keeps its bitmap from OK to OK; here the page may
// have been zoomed meanwhile, and a bitmap of the old size would be shown
// scaled, so a new size begins a new picture.
void PageProgram::UsePictureSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (canvas_ && canvas_->Width() == width && canvas_->Height() == height) return;
  canvas_ = std::make_unique<canvas::TCanvas>(width, height);
  // Left as it comes: the new picture counts as changed all over, so the
  // first TakeChanges writes every byte before the page reads any.
  rgba_.reset(new uint32_t[static_cast<size_t>(width) * height]);
  canvas_->OnChange = [this](const canvas::TRect& rect) { changed_.Include(rect); };
  changed_ = {};
  changed_.Include(canvas::Rect(0, 0, width, height));
}

program::Picture PageProgram::Picture() {
  return {*canvas_, plot::PlotFrame(canvas_->Width(), canvas_->Height())};
}

}  // namespace web
