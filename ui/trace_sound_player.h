#pragma once

#include <memory>

#include "plot/plot_frame.h"
#include "sound/output/sound_output.h"
#include "sound/synthesizer.h"
#include "sound/trace_follower.h"
#include "trace/spiral_trace.h"

// The window's sound: the trace heard as it is drawn while the sound is on
// ("Ozvučit kreslení"), and a whole trace's sound played again ("Přehrát
// zvukem"). Connects to the sound server only when there is something to
// hear, and again after the server has gone away; without one it says so
// once and the program goes on silently. Nothing here waits for the
// server.
class TraceSoundPlayer {
 public:
  TraceSoundPlayer() = default;
  // The sound fades out rather than stopping dead.
  ~TraceSoundPlayer();
  TraceSoundPlayer(const TraceSoundPlayer&) = delete;
  TraceSoundPlayer& operator=(const TraceSoundPlayer&) = delete;

  bool On() const { return on_; }
  // On during a trace, the trace sounds from where its point stands.
  void SetOn(bool on, const trace::SpiralTrace& trace, const plot::PlotFrame& frame);

  // OK has started `trace`.
  void Started(const trace::SpiralTrace& trace, const plot::PlotFrame& frame);
  // After each spiral tick.
  void Ticked(const trace::SpiralTrace& trace);
  // "Nové zadání": silence.
  void Cleared();
  // Plays these samples, whether the sound is on or not; a trace sounding
  // goes on sounding after them.
  void Play(sound::Synthesizer::Samples samples);

 private:
  // The sound server's stream, made at the first call.
  sound::SoundOutput& Output();
  // What was cut off when the server went away is not heard when it is
  // back.
  void ForgetUnheard();

  bool on_ = false;
  // The follower outlives the output whose thread renders from it.
  sound::TraceFollower follower_;
  std::unique_ptr<sound::SoundOutput> output_;
};
