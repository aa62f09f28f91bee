/*
 * Throws a burst of coloured pieces each time the component is enabled and moves them by hand in
 * Update. Awake builds the pieces once, hidden, and OnEnable launches them all again from the
 * origin, even those still in the air. Advance then carries each one until its lifetime runs out
 * and hides it for the next burst.
 */
#include "game/ui/screens/widgets/ConfettiBurst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/templates/UiLook.h"

namespace VelkGames::UI::Effects {

void ConfettiBurst::Awake() { BuildPieces(); }

void ConfettiBurst::BuildPieces() {
  // A negative count gives no pieces instead of wrapping to a huge size.
  pieces.resize(static_cast<size_t>(std::max(pieceCount, 0)));
  for (size_t i = 0; i < pieces.size(); ++i) {
    eng::GameObject* object = eng::GameObject::Create("Confetti" + std::to_string(i), transform());
    eng::RectTransform& rect = eng::RectTransform::Of(*object);
    // Indices 0, 3, 6 and so on become dots.
    const bool strip = i % 3 != 0;  // mostly strips, a few round dots
    rect.setSizeDelta(strip ? eng::Vector2(22, 40) : eng::Vector2(26, 26));
    auto* image = object->AddComponent<eng::Image>();
    image->setSprite(strip ? "rounded:5" : "circle");
    image->setColor(Look::CONFETTI[i % Look::CONFETTI.size()]);
    image->setRaycastTarget(false);
    object->SetActive(false);
    pieces[i].image = image;
  }
}

void ConfettiBurst::OnEnable() {
  for (Piece& piece : pieces) Launch(piece);
}

void ConfettiBurst::Launch(Piece& piece) {
  if (!piece.image) return;
  // 90 degrees is straight up, so a spread of 30 would give directions from 60 to 120.
  const float direction = eng::Mathf::Deg2Rad * (90 + eng::Random::Range(-spreadDegrees, spreadDegrees));
  const float speed = eng::Random::Range(minSpeed, maxSpeed);
  piece.position = origin;
  piece.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
  piece.angle = eng::Random::Range(0.0f, 360.0f);
  piece.spin = eng::Random::Range(-540.0f, 540.0f);
  piece.flutter = eng::Random::Range(1.0f, 3.0f);
  piece.age = 0;
  piece.flying = true;
  eng::GameObject* object = piece.image->gameObject();
  object->transform().setLocalScale(eng::Vector3(1));
  object->SetActive(true);
  // A step of zero time sets the starting pose and alpha, so the piece does not show its last pose
  // from an earlier burst.
  Advance(piece, 0);
}

void ConfettiBurst::Update() {
  const float deltaTime = eng::Time::deltaTime();
  for (Piece& piece : pieces)
    if (piece.flying) Advance(piece, deltaTime);
}

void ConfettiBurst::Advance(Piece& piece, float deltaTime) {
  eng::Image* image = piece.image.get();
  if (!image) return;
  piece.age += deltaTime;
  if (piece.age >= lifetime) {
    piece.flying = false;
    image->gameObject()->SetActive(false);
    return;
  }
  // Air drag keeps the pieces floating down instead of dropping like stones.
  piece.velocity.y -= gravity * deltaTime;
  // At 60 frames a second this keeps 98% of the speed per frame; the floor of 0 stops a frame
  // longer than about 0.83 seconds from reversing the flight.
  piece.velocity *= std::max(0.0f, 1.0f - 1.2f * deltaTime);
  piece.position += piece.velocity * deltaTime;
  piece.angle += piece.spin * deltaTime;

  eng::Transform& pose = *image->transform();
  image->rectTransform().setAnchoredPosition(piece.position);
  pose.setLocalEulerAngles({0, 0, piece.angle});
  // The narrowing width looks like a piece turning over; the 0.15 minimum below keeps it from
  // vanishing edge-on.
  const float flip = std::cos(piece.age * piece.flutter * 2 * eng::Mathf::PI);
  pose.setLocalScale({std::max(std::abs(flip), 0.15f), 1, 1});
  eng::Color color = image->color();
  // Opaque until fadeTime seconds remain, then falling evenly to 0; the tiny minimum avoids
  // dividing by a zero fadeTime.
  color.a = std::clamp((lifetime - piece.age) / std::max(fadeTime, 0.001f), 0.0f, 1.0f);
  image->setColor(color);
}

int ConfettiBurst::LivePieces() const {
  return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.flying; }));
}

}  // namespace VelkGames::UI::Effects
