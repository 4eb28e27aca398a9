#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace program {

// A speed the trace can be drawn at: its ticks come `factor` times as
// often as at its own pace, the same picture in 1/factor of the time.
struct TraceSpeed {
  double factor;
  std::string_view label;  // as the speed's menu item and the page's control say it
};

inline constexpr std::array<TraceSpeed, 5> TraceSpeeds{{
    {0.25, "0,25×"},
    {0.5, "0,5×"},
    {1.0, "1×"},
    {2.0, "2×"},
    {4.0, "4×"},
}};

// The trace's own pace, which a trace keeps unless another is chosen.
inline constexpr double NormalTraceSpeed = 1.0;

// The speed of this factor, read from wherever a user gave it (the
// command line's number); none for a factor that is not one of them.
std::optional<TraceSpeed> TraceSpeedOfFactor(double factor);

}  // namespace program
