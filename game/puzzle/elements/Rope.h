#pragma once
// The line between two tied screws, drawn as a sagging, gently swaying curve and worked out
// afresh every frame. It starts at its own object and ends at endPointTransform.
#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"

class Rope : public eng::Component {
 public:
  static constexpr float TWO_PI = 2.0f * eng::Mathf::PI;

  // Set by the level's author (for tied screws, the partner's rope object).
  eng::Ref<eng::GameObject> endPointTransform;
  float pointDensity = 3;  // line points per world unit of rope length
  float sagAmplitude = 1;
  float swayMultiplier = 1;
  float swayXMultiplier = 1;
  float swayYMultiplier = 0.5f;
  float swayFrequency = 1;  // radians of sway phase per second
  float swayDistanceMin = 1;
  float swayDistanceMax = 1;

  eng::GameObject* EndPoint() const { return endPointTransform.get(); }
  int pointsInLineRenderer() const { return pointsInLineRendererCount; }
  float swayPhase() const { return swayValue; }

  void Show();
  void Hide();
  // Recomputes the curve and hands it to the line.
  void Draw();

  void Start() override;
  void LateUpdate() override;

 private:
  // Faces the object along the rope and sizes the line for its length.
  void FaceAlongAndResize(const eng::Vector3& startToEnd);
  void AdvanceSwayPhase();
  eng::Vector3 SwayOffset() const;
  eng::Vector3 Sag() const;

  eng::Ref<eng::LineRenderer> line;
  int pointsInLineRendererCount = 0;
  eng::Vector3 vectorFromStartToEnd{0};
  eng::Vector3 sagDirection{0};
  float swayValue = 0;
};
