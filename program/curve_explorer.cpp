#include "program/curve_explorer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plot/constants.h"
#include "plot/extended.h"
#include "plot/geometry.h"
#include "plot/step_rule.h"
#include "sound/point_sound.h"

namespace program {
namespace {

constexpr double FullTurn = 2 * std::numbers::pi;
// Pixels a point's truncated position may lie nearer than its radius in
// doubles says: far more than either rounding.
constexpr double RadiusMargin = 2;

}  // namespace

CurveExplorer::CurveExplorer(const plot::PlotFrame& frame, const ExploredRoad& road)
    : frame_(frame),
      road_(road),
      keptAngles_{road.startAngle},
      lastDrawnAngle_(road.startAngle),
      searchedAngle_(road.startAngle) {}

double CurveExplorer::Step(double angle) const {
  return plot::AdvanceAngle(angle, road_.targetAngle);
}

void CurveExplorer::Follow(double currentAngle) {
  while (lastDrawnAngle_ < currentAngle) {
    const double next = Step(lastDrawnAngle_);
    if (next == lastDrawnAngle_) break;  // the road ends here: the step is lost or done
    lastDrawnAngle_ = next;
    ++lastDrawn_;
    if (lastDrawn_ % TicksPerKeptAngle == 0) keptAngles_.push_back(next);
  }
  if (followsNewest_) cursor_ = lastDrawn_;
}

double CurveExplorer::AngleAt(int64_t tick) const {
  const int64_t kept = tick / TicksPerKeptAngle;
  double angle = keptAngles_[size_t(kept)];
  for (int64_t at = kept * TicksPerKeptAngle; at < tick; ++at) angle = Step(angle);
  return angle;
}

void CurveExplorer::Move(ExploreMove move) {
  followsNewest_ = false;
  switch (move) {
    case ExploreMove::TickBack:
      cursor_ -= 1;
      break;
    case ExploreMove::TickForward:
      cursor_ += 1;
      break;
    case ExploreMove::TenTicksBack:
      cursor_ -= 10;
      break;
    case ExploreMove::TenTicksForward:
      cursor_ += 10;
      break;
    case ExploreMove::TurnBack:
      cursor_ = NearestTick(AngleAt(cursor_) - FullTurn);
      break;
    case ExploreMove::TurnForward:
      cursor_ = NearestTick(AngleAt(cursor_) + FullTurn);
      break;
    case ExploreMove::FirstOnPicture:
      cursor_ = FirstTickOnPicture();
      break;
    case ExploreMove::LastDrawn:
      followsNewest_ = true;
      cursor_ = lastDrawn_;
      break;
  }
  cursor_ = std::clamp<int64_t>(cursor_, 0, lastDrawn_);
}

// The angles only grow along the road: the kept ones say in which stretch
// it lies, and that stretch is walked.
int64_t CurveExplorer::NearestTick(double angle) const {
  const auto after = std::upper_bound(keptAngles_.begin(), keptAngles_.end(), angle);
  if (after == keptAngles_.begin()) return 0;
  int64_t tick = (after - keptAngles_.begin() - 1) * TicksPerKeptAngle;
  double at = *(after - 1);
  for (; tick < lastDrawn_; ++tick) {
    const double next = Step(at);
    if (next >= angle) return angle - at < next - angle ? tick : tick + 1;
    at = next;
  }
  return lastDrawn_;
}

// The first point on the picture never changes once found, and the search
// goes on from where it stopped as the trace goes on: a far road's
// thousands of points off the picture are looked at once. A stretch of
// ticks that all lie farther out than the picture reaches is passed over
// whole: the radius only shrinks along it.
int64_t CurveExplorer::FirstTickOnPicture() {
  while (!firstOnPicture_ && searched_ <= lastDrawn_) {
    const int64_t stretchEnd = searched_ + TicksPerKeptAngle;
    if (searched_ % TicksPerKeptAngle == 0 && stretchEnd <= lastDrawn_ &&
        WhollyOffPicture(keptAngles_[size_t(stretchEnd / TicksPerKeptAngle)])) {
      searched_ = stretchEnd;
      searchedAngle_ = keptAngles_[size_t(stretchEnd / TicksPerKeptAngle)];
    } else if (OnPicture(searchedAngle_)) {
      firstOnPicture_ = searched_;
    } else {
      searchedAngle_ = Step(searchedAngle_);
      ++searched_;
    }
  }
  // Before the trace reaches the picture: its first point.
  return firstOnPicture_.value_or(0);
}

bool CurveExplorer::WhollyOffPicture(double nearestAngle) const {
  if (!(nearestAngle > 0)) return false;
  const double radius = std::abs(road_.coefficientA) * plot::DegreesFactor /
                        (plot::ToDouble(plot::PiApprox) * nearestAngle);
  return radius > sound::FarthestOnPicture(frame_) + RadiusMargin;
}

bool CurveExplorer::OnPicture(double angle) const {
  return sound::SoundOfPoint(frame_, road_.coefficientA, angle).onPicture;
}

ExploredPoint CurveExplorer::Point() const {
  return ExplorePoint(frame_, road_.coefficientA, CursorAngle());
}

sound::Synthesizer::Samples CurveExplorer::Sound() const {
  return PointSoundSamples(frame_, road_.coefficientA, CursorAngle());
}

}  // namespace program
