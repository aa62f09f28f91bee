/*
 * Redraws a cord between two objects after each frame's updates. Draw measures the span, turns the
 * object along it, sizes the line, advances the sway and then bends the straight span by sway plus
 * sag. The order matters, because SwayOffset uses both the new rotation and the stored span.
 */
#include "game/puzzle/elements/Rope.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"

namespace {

eng::Vector3 UnitOrZero(const eng::Vector3& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : eng::Vector3(0);
}

}  // namespace

void Rope::Show() { gameObject()->SetActive(true); }
void Rope::Hide() { gameObject()->SetActive(false); }

void Rope::Start() {
  line = GetComponent<eng::LineRenderer>();
  if (!endPointTransform) {
    eng::Log::Error("No Endpoint Transform assigned to Cable_Procedural component attached to " + gameObject()->name());
    return;
  }
  vectorFromStartToEnd = endPointTransform->transform().position() - transform()->position();
  FaceAlongAndResize(vectorFromStartToEnd);
  // Gravity's direction is read once here, so a later change of gravity does not move the sag.
  sagDirection = UnitOrZero(eng::Physics::gravity());
}

void Rope::LateUpdate() { Draw(); }

void Rope::FaceAlongAndResize(const eng::Vector3& startToEnd) {
  const eng::Vector3 along = UnitOrZero(startToEnd);
  if (along != eng::Vector3(0)) transform()->setRotation(eng::QuaternionLookRotation(along));
  // Rounded down: a density of 3 over a length of 2.5 gives 7 points.
  pointsInLineRendererCount = static_cast<int>(std::floor(pointDensity * glm::length(startToEnd)));
  if (line) line->setPositionCount(pointsInLineRendererCount);
}

void Rope::AdvanceSwayPhase() {
  swayValue += swayFrequency * eng::Time::deltaTime();
  // A full turn is a whole period of both waves in SwayOffset, so the phase can restart there with
  // hardly a jump.
  if (swayValue > TWO_PI)
    swayValue = 0;
  else if (swayValue < 0)
    swayValue = TWO_PI;
}

eng::Vector3 Rope::SwayOffset() const {
  // The second wave runs at twice the rate of the first, so the middle of the cord traces a figure
  // of eight.
  const eng::Vector3 local(std::sin(swayValue) * swayXMultiplier,
                           std::cos(2 * swayValue + eng::Mathf::PI) * 0.5f * swayYMultiplier, 0);
  eng::Vector3 world = transform()->TransformDirection(local);
  world.z = 0;  // the sway stays in the board's plane
  // The clamp takes the squared length, so the two limits are squared distances as well; with both
  // at 1 the length has no effect.
  const float lengthFactor = eng::Mathf::Clamp(glm::dot(vectorFromStartToEnd, vectorFromStartToEnd), swayDistanceMin,
                                               swayDistanceMax);
  return swayMultiplier * lengthFactor * world;
}

eng::Vector3 Rope::Sag() const {
  const eng::Vector3 sag = sagDirection * sagAmplitude;
  const float length = glm::length(sag);
  const float limit = std::fabs(sagAmplitude);
  return length > limit && length > 0 ? sag * (limit / length) : sag;
}

void Rope::Draw() {
  if (!endPointTransform || !line) return;
  const eng::Vector3 start = transform()->position();
  const eng::Vector3 end = endPointTransform->transform().position();
  vectorFromStartToEnd = end - start;
  if (glm::dot(vectorFromStartToEnd, vectorFromStartToEnd) < 1e-10f) {
    pointsInLineRendererCount = 0;
    line->setPositionCount(0);
    return;
  }
  FaceAlongAndResize(vectorFromStartToEnd);
  AdvanceSwayPhase();
  const int count = pointsInLineRendererCount;
  // One point would make the divisor below zero.
  if (count < 2) return;

  const eng::Vector3 bend = SwayOffset() + Sag();
  line->SetPosition(0, start);
  for (int i = 1; i < count - 1; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    // The sine is 0 at both ends and 1 halfway, so the ends stay put and the middle takes the full
    // bend: with 5 points, point 2 has t = 0.5.
    line->SetPosition(i, start + t * vectorFromStartToEnd + std::sin(t * eng::Mathf::PI) * bend);
  }
  // Exactly on the end, which start + 1 * v need not be in floating point.
  line->SetPosition(count - 1, end);
}
