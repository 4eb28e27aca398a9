#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "plot/plot_frame.h"
#include "sound/synthesizer.h"
#include "trace/spiral_trace.h"

namespace sound {

// The sound of a trace as a window draws it, in step with the picture: the
// window's thread tells it of OK and of every tick, and a sound thread
// takes samples from it at the sound card's pace, each tick sounding a
// millisecond after the one before, or 1/speed of a millisecond when the
// trace is drawn at another speed. While the next tick has not been
// told, the point's sound holds, and the ticks after it sound that much
// later; a sound kept from playing longer than MostTicksBehind drops what
// it fell behind by and rejoins the picture. Or it plays a whole sound
// made beforehand (Replay), and then the trace again if it is still
// drawn. Whatever is cut short fades out first: no sample jumps, and a
// paused trace fades out and comes back where it stopped. Safe between
// the two threads.
class TraceFollower {
 public:
  // The ticks told and not yet sounded that are kept at most beyond those
  // the lead holds back: the oldest beyond them are dropped. A few display
  // frames' worth, so that a window's ticks come in batches without loss;
  // a faster trace keeps as many milliseconds' worth.
  static constexpr size_t MostTicksBehind = 50;

  // The trace sounds from where its point stands now: at OK, or when the
  // sound is turned on during a trace. The sound begins after
  // `leadSamples` of silence: a player that asks for samples well ahead of
  // its clock leads the sound by as much, so that the first ticks need not
  // be waited for.
  void Start(const plot::PlotFrame& frame, const trace::SpiralTrace& trace,
             int64_t leadSamples = 0);
  // After each tick of the started trace.
  void Follow(const trace::SpiralTrace& trace);
  // No tick comes after the last one told: the sound ends with it.
  void Finish();
  // Plays these samples (stereo pairs); a trace being followed goes on
  // silently meanwhile and sounds again from its point when they end.
  void Replay(Synthesizer::Samples samples);
  // Silence from the next samples on: "Nové zadání", or the sound off.
  void Stop();
  // The trace is drawn `factor` times as fast as its own pace: the ticks
  // not yet sounded come 1/factor of a millisecond apart, the same pitch
  // track in 1/factor of the time. Kept over Start, as the window keeps
  // its speed.
  void SetSpeed(double factor);
  // The trace paused: the tone fades out, and what is heard meanwhile is
  // silence or a replay. Resume goes on with the ticks where they stopped,
  // the tone fading in. Start ends a pause.
  void Pause();
  void Resume();
  // Nothing has been heard of late (the sound server went away): all is
  // dropped, fade-out included, so that nothing old is heard later.
  void Forget();

  // The sound thread: appends the next `count` sample pairs to `out`,
  // fewer only where the sound ends. Returns false, appending nothing,
  // once the sound has ended.
  bool Render(int64_t count, Synthesizer::Samples& out);

 private:
  // Puts the fade-out of what is heard now before anything else.
  void FadeOutNow();
  bool Replaying() const { return replayed_ < replay_.size(); }
  // Up to `count` pairs of the trace; fewer where it has ended.
  int64_t RenderTrace(int64_t count, Synthesizer::Samples& out);
  static int64_t Take(const Synthesizer::Samples& from, size_t& taken, int64_t count,
                      Synthesizer::Samples& out);

  std::mutex mutex_;
  std::optional<plot::PlotFrame> frame_;
  double coefficient_ = 0;
  std::optional<Synthesizer> synthesizer_;
  PointSound lastTold_;
  // The lead's ticks and MostTicksBehind at this speed.
  size_t MostTicksKept() const;

  std::deque<PointSound> ticks_;  // told, not yet sounded
  int64_t samplesPerTick_ = SampleRate / 1000;
  double speed_ = 1;
  bool paused_ = false;
  int64_t leadSamples_ = 0;
  int64_t samplesMade_ = 0;
  int64_t nextDue_ = 0;  // the sample the next tick's glide ends on
  int64_t leadLeft_ = 0;
  bool finished_ = false;
  Synthesizer::Samples replay_;
  size_t replayed_ = 0;
  // The fade-out of a sound cut short, heard before what comes next.
  Synthesizer::Samples tail_;
  size_t tailTaken_ = 0;
};

}  // namespace sound
