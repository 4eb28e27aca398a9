#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/changed_area.h"
#include "plot/plot_frame.h"
#include "program/spiral_program.h"
#include "sound/trace_follower.h"
#include "trace/tick_schedule.h"

namespace web {

// What OK has to show when it does not draw: a plain message for an entry
// that is not a number, or the error box for an error the reading raised.
struct OkOutcome {
  enum Kind { Drawn, Message, ErrorBox } kind = Drawn;
  std::string text;
};

// The program behind the web page: the window's commands on the plot
// numbers, the picture's bitmap with what changed in it since the page
// last looked, and the picture's description. The page owns the controls,
// the dialogs and the clock; this owns everything they show.
class PageProgram {
 public:
  PageProgram();

  // OK with the fields' texts as typed, on a picture of width × height
  // device pixels. A new size starts a new, white picture.
  OkOutcome Ok(std::string_view angleText, std::string_view coefficientText, int width, int height);
  // The 1 ms timer's tick; false once no trace goes on after it.
  bool Tick();
  // One display frame of the trace, `now` microseconds after the press of
  // the OK that started it: every tick due by then runs (tick n falls due
  // n ms after OK), but for those due longer ago than the catch-up window,
  // which are dropped, as the window's frame clock does; the batch stops
  // once it has taken longer than a frame by `clock` (microseconds), read
  // every TicksPerClockReading ticks. False once no trace goes on.
  bool RunFrame(int64_t now, int64_t frameInterval, const std::function<int64_t()>& clock);
  // The page's clock costs a call out of the module, about what a tick
  // costs; a frame's usual ticks read it once or twice, and a batch that
  // overruns its frame runs on at most this many ticks more.
  static constexpr int TicksPerClockReading = 16;
  bool Tracing() const { return program_.Tracing(); }
  // The trace with the plot's three numbers.
  const trace::SpiralTrace& Trace() const { return program_.Trace(); }
  // "Nové zadání": the plot at rest and the picture white.
  void Clear();
  // The picture's bitmap made ahead, white, at the size the page expects
  // the first OK to ask for: its memory is taken while the page waits for
  // the user, not in the moment the trace should start. An OK at another
  // size makes a new one, as ever; a picture already made stays.
  void PreparePicture(int width, int height) {
    if (!canvas_) UsePictureSize(width, height);
  }

  // The pixels changed since the previous call (empty when none), with
  // the RGBA copy of the bitmap brought up to date for them.
  canvas::TRect TakeChanges();
  // The RGBA copy: it stays where it is until the picture's size changes,
  // so the page keeps one view of it.
  const uint8_t* Rgba() const { return reinterpret_cast<const uint8_t*>(rgba_.get()); }
  int Width() const { return canvas_ ? canvas_->Width() : 0; }
  int Height() const { return canvas_ ? canvas_->Height() : 0; }
  const canvas::TCanvas* Canvas() const { return canvas_.get(); }

  const std::string& Description() const { return description_; }

  // The trace heard ("Ozvučit kreslení"): while on, every trace sounds as
  // its ticks run, from where the point stands when it is turned on; the
  // page's audio asks for its samples up to SoundLeadMilliseconds ahead.
  static constexpr int SoundLeadMilliseconds = 70;
  void SetSoundOn(bool on);
  // "Přehrát zvukem": the picture's whole trace heard again.
  void PlayWholeTrace();
  // The next `count` sample pairs of the sound into SoundSamples; false,
  // with none, once the sound has ended.
  bool RenderSound(int count);
  const std::vector<float>& SoundSamples() const { return soundSamples_; }

 private:
  void UsePictureSize(int width, int height);
  program::Picture Picture();

  plot::PlotFrame Frame() const { return plot::PlotFrame(Width(), Height()); }

  program::SpiralProgram program_;
  trace::TickSchedule ticks_;
  bool soundOn_ = false;
  sound::TraceFollower sound_;
  std::vector<float> soundSamples_;
  std::unique_ptr<canvas::TCanvas> canvas_;
  // One pixel a word: the bytes R, G, B, A in memory, as the word's
  // lowest byte first (WebAssembly is little-endian, as are the machines
  // the tests run on).
  std::unique_ptr<uint32_t[]> rgba_;
  canvas::ChangedArea changed_;
  // Kept for the page to read between calls.
  std::string description_;
};

}  // namespace web
