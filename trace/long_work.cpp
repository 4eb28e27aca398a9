/*
 * Judges a work's remaining time by its pace, a trace's length by its expected end angle, and
 * words a duration for the user.
 */
#include "trace/long_work.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trace {

std::optional<double> SecondsLeft(double elapsedSeconds, double done) {
  // Negated so that a NaN share is turned away too, not only zero and below.
  if (!(done > 0)) return std::nullopt;
  // A quarter done after 10 s leaves 10 * 0.75 / 0.25 = 30 s.
  return elapsedSeconds * (1 - std::min(done, 1.0)) / done;
}

std::optional<double> FirstEstimate::SecondsLeft(double elapsedSeconds, double done) {
  if (given_ || elapsedSeconds < EstimatedAfterSeconds) return std::nullopt;
  // With nothing done yet, given_ stays false, so a later call can still get the estimate.
  const std::optional<double> left = trace::SecondsLeft(elapsedSeconds, done);
  given_ = left.has_value();
  return left;
}

double ExpectedEndAngle(double targetAngle, double coefficientA) {
  const double restsAt = std::abs(coefficientA) * 180 / std::numbers::pi;
  return std::min({targetAngle, restsAt, 0x1p47});
}

double ExpectedTicks(double currentAngle, double targetAngle, double coefficientA) {
  // From 0 to an end at 1 this gives 101.
  return std::max(1.0, (ExpectedEndAngle(targetAngle, coefficientA) - currentAngle) / 0.01 + 1);
}

std::string DurationText(double seconds) {
  // Past what a long counts in seconds the years say enough.
  if (!(seconds < 1e15)) return "víc než 30 milionů let";
  // Rounded before it is split: 59.6 becomes "1 min 0 s", not "60 s".
  const auto total = static_cast<long long>(std::llround(seconds));
  const long long days = total / 86400;
  const long long hours = total / 3600 % 24;
  const long long minutes = total / 60 % 60;
  if (days > 0) return std::to_string(days) + " d " + std::to_string(hours) + " h";
  if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
  if (minutes > 0) return std::to_string(minutes) + " min " + std::to_string(total % 60) + " s";
  return std::to_string(total) + " s";
}

}  // namespace trace
