#pragma once

#include <cstdint>
#include <vector>

#include "sound/point_sound.h"

namespace sound {

inline constexpr int SampleRate = 48000;

// Equal-power panning: the left and right gains for a pan from −1 to 1 are
// the cosine and sine of PanAngle, (pan + 1) · π/4.
struct ChannelGains {
  double left;
  double right;
};
double PanAngle(double pan);

// The trace's sound as samples, made as the point moves: a tone whose pitch
// and pan glide from one tick's PointSound to the next, faded out while
// the point is off the picture; a soft low rustle while it is below the
// horizontal axis; a short high click where it completes a turn. Pitches
// glide on a log scale and every level ramps over a few milliseconds, so
// nothing clicks but the turns.
class Synthesizer {
 public:
  // Stereo samples, left then right, from −1 to 1.
  using Samples = std::vector<float>;

  // The tone's fundamental; its octave above sounds at OvertoneLevel of it.
  static constexpr double ToneLevel = 0.35;
  static constexpr double OvertoneLevel = 0.3;
  static constexpr double RustleLevel = 0.04;
  static constexpr double ClickLevel = 0.3;
  static constexpr double ClickHz = 8000.0;
  static constexpr double ClickSeconds = 0.002;
  static constexpr double RampSeconds = 0.005;

  explicit Synthesizer(const PointSound& start);

  // Glides from where the point was to `to` over `samples` samples (stereo
  // pairs) appended to `out`. With no samples the point only moves on: a
  // turn it completes clicks at the next sample made.
  void MoveTo(const PointSound& to, int64_t samples, Samples& out);

  // Where a glide to `to` stands after `share` of it (0 to 1), a turn not
  // yet completed: for a glide made in parts.
  PointSound Partway(const PointSound& to, double share) const;
  // The point's sound held for `samples`.
  void Hold(int64_t samples, Samples& out) { MoveTo(now_, samples, out); }
  // Every level down to silence over `samples`.
  void FadeOut(int64_t samples, Samples& out);

 private:
  void Sample(double frequency, const ChannelGains& gains, Samples& out);

  PointSound now_;
  double phase_ = 0.0;
  double toneGain_ = 0.0;
  double rustleGain_ = 0.0;
  double rustle_ = 0.0;
  uint32_t noise_ = 0x12345678u;
  int64_t clickSample_ = -1;  // samples since the click began; −1: none
  bool clickDue_ = false;
};

// The last RampSeconds of `samples` (all of them when shorter) faded down
// to silence, the last pair silent: what follows, silence or another
// sound, begins without a jump.
void FadeOutEnd(Synthesizer::Samples& samples);

}  // namespace sound
