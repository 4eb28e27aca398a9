/*
 * Finds a speed by exact equality: 0.25 matches, 0.3 gives none.
 */
#include "program/trace_speeds.h"

namespace program {

std::optional<TraceSpeed> TraceSpeedOfFactor(double factor) {
  for (const TraceSpeed& speed : TraceSpeeds) {
    if (speed.factor == factor) return speed;
  }
  return std::nullopt;
}

}  // namespace program
