#include "ui/trace_sound_player.h"

#include <string>
#include <utility>

#include "vcl/dialogs.h"

namespace {

constexpr const char* SoundStreamName = "Hyperbolická spirála";

}  // namespace

void TraceSoundPlayer::SetOn(bool on, const trace::SpiralTrace& trace,
                             const plot::PlotFrame& frame) {
  on_ = on;
  if (!on) {
    follower_.Stop();
    if (output_) output_->Stop();
    return;
  }
  // Connected now, so that OK does not wait for the server (or the user
  // learns at once that there is none).
  if (Output() != nullptr && trace.Tracing()) Started(trace, frame);
}

void TraceSoundPlayer::Started(const trace::SpiralTrace& trace, const plot::PlotFrame& frame) {
  tracing_ = false;
  if (!on_ || !trace.Tracing()) return;
  // Without a sound server nothing follows the ticks, so nothing piles up.
  vcl::TSoundOutput* output = Output();
  if (output == nullptr) return;
  tracing_ = true;
  follower_.Start(frame, trace);
  Play(*output);
}

void TraceSoundPlayer::Ticked(const trace::SpiralTrace& trace) {
  if (!on_ || !tracing_) return;
  follower_.Follow(trace);
  if (!trace.Tracing()) {
    tracing_ = false;
    follower_.Finish();
  }
}

void TraceSoundPlayer::Cleared() {
  tracing_ = false;
  follower_.Stop();
  if (output_) output_->Stop();
}

void TraceSoundPlayer::Play(sound::Synthesizer::Samples samples) {
  tracing_ = false;
  vcl::TSoundOutput* output = Output();
  if (output == nullptr) return;
  follower_.Replay(std::move(samples));
  Play(*output);
}

void TraceSoundPlayer::Play(vcl::TSoundOutput& output) {
  output.Play(
      [this](int64_t count, std::vector<float>& out) { return follower_.Render(count, out); });
}

vcl::TSoundOutput* TraceSoundPlayer::Output() {
  if (!output_) {
    try {
      output_ = std::make_unique<vcl::TSoundOutput>(SoundStreamName);
    } catch (const vcl::ESoundUnavailable& error) {
      if (!toldUnavailable_) {
        toldUnavailable_ = true;
        vcl::ShowMessage(
            std::string("Zvuk nelze přehrát: program se nespojil se zvukovým serverem (") +
            error.what() + ").");
      }
    }
  }
  return output_.get();
}
