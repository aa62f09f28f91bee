#pragma once
// The mark a broken piece of ice leaves: it shows at once at its renderer's colour and fades
// out over FADE_SECONDS of game time, then stops drawing (a see-through shape that nobody
// sees still costs a software renderer its blending).
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace VelkGames::Tavron::Board {

class IceBreakFade : public eng::Component {
 public:
  static constexpr float FADE_SECONDS = 0.45f;

  void OnEnable() override;
  void Update() override;

 private:
  void Restart();

  float startAlpha_ = -1;  // the renderer's own alpha, read once
  float elapsed_ = 0;
  bool fading_ = false;
};

}  // namespace VelkGames::Tavron::Board
