/*
 * Fades a renderer's alpha in a straight line from its starting value to zero, then hides it, and
 * begins again at each enable.
 */
#include "game/puzzle/visuals/IceBreakFade.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"

namespace VelkGames::Tavron::Board {

void IceBreakFade::OnEnable() { Restart(); }

void IceBreakFade::Restart() {
  auto* renderer = GetComponent<eng::MeshRenderer>();
  if (!renderer) return;
  // Read only while still negative: a restart halfway through a fade would otherwise take the
  // dimmed alpha for the full one.
  if (startAlpha_ < 0) startAlpha_ = renderer->color().a;
  renderer->setAlpha(startAlpha_);
  renderer->setVisible(true);
  elapsed_ = 0;
  fading_ = true;
}

void IceBreakFade::Update() {
  if (!fading_) return;
  auto* renderer = GetComponent<eng::MeshRenderer>();
  if (!renderer) return;
  elapsed_ += eng::Time::deltaTime();
  const float left = 1 - eng::Mathf::Clamp01(elapsed_ / FADE_SECONDS);
  renderer->setAlpha(startAlpha_ * left);
  if (left <= 0) {
    renderer->setVisible(false);
    fading_ = false;
  }
}

}  // namespace VelkGames::Tavron::Board
