/*
 * Passes a trace's progress to follower_, from which output_ pulls samples through a callback.
 * Calls that start a sound first drop what a stopped output left unheard, then prepare the
 * follower, and start the output last.
 */
#include "ui/trace_sound_player.h"

#include <chrono>
#include <string>
#include <utility>

#include "vcl/dialogs.h"
#include "vcl/main_thread.h"

namespace {

constexpr const char* SoundStreamName = "Hyperbolická spirála";
// Konec mid-sound waits this long at most for the fade-out to be heard.
constexpr std::chrono::milliseconds LongestFadeAtExit{100};

}  // namespace

TraceSoundPlayer::~TraceSoundPlayer() {
  if (!output_ || !output_->Playing()) return;
  follower_.Stop();
  // The fade is still to be rendered and played after Stop, so the output has to live a little
  // longer.
  output_->AwaitSilence(LongestFadeAtExit);
}

void TraceSoundPlayer::SetOn(bool on, const trace::SpiralTrace& trace,
                             const plot::PlotFrame& frame) {
  ForgetUnheard();
  // Set before Started is called below, which returns at once while the sound is off.
  on_ = on;
  if (!on) {
    follower_.Stop();
    return;
  }
  // Connecting from now, so that OK finds the server reached (or the user
  // learns at once that there is none).
  if (trace.Tracing()) {
    Started(trace, frame);
  } else {
    Output().Connect();
  }
}

void TraceSoundPlayer::Started(const trace::SpiralTrace& trace, const plot::PlotFrame& frame) {
  ForgetUnheard();
  if (!on_ || !trace.Tracing()) return;
  follower_.Start(frame, trace);
  Output().Play();
}

void TraceSoundPlayer::Ticked(const trace::SpiralTrace& trace) {
  if (!on_) return;
  // The last tick is followed before Finish, so the trace's final stretch is still taken in.
  follower_.Follow(trace);
  if (!trace.Tracing()) follower_.Finish();
}

void TraceSoundPlayer::Cleared() {
  ForgetUnheard();
  follower_.Stop();
}

void TraceSoundPlayer::Play(sound::Synthesizer::Samples samples) {
  ForgetUnheard();
  follower_.Replay(std::move(samples));
  Output().Play();
}

void TraceSoundPlayer::ForgetUnheard() {
  // While the output plays, the follower keeps its samples, so Play does not cut off a sounding
  // trace.
  if (output_ && !output_->Playing()) follower_.Forget();
}

sound::SoundOutput& TraceSoundPlayer::Output() {
  if (!output_) {
    output_ = std::make_unique<sound::SoundOutput>(
        SoundStreamName,
        [this](int64_t count, std::vector<float>& out) { return follower_.Render(count, out); },
        [](const std::string& reason) {
          vcl::ShowMessage("Zvuk nelze přehrát: program se nespojil se zvukovým serverem (" +
                           reason + ").");
        },
        vcl::PostToMainThread);
  }
  return *output_;
}
