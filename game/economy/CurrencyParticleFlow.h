#pragma once
// A flight of coin icons into a panel. The coins appear at the start point, scatter a little,
// shrink to their own size while flying into the target rectangle, and vanish there; the
// target punches and the completion callback gets the flow's amount. Times are seconds of
// game time: with the panel's flows (0.7 s, 10 coins) the coins land 0.7 s after the start.
//
// A flow runs on the process-wide routine scheduler, not on the panel: several flows may fly
// at once, each with its own coins, and a flow outlives a panel that is switched off. Coins
// are children of `parent` and go with it; a target that is gone is not punched, and the
// callback still comes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/RectTransform.h"

namespace VelkGames::UI::Currency {

class CurrencyParticleFlow {
 public:
  using OnComplete = std::function<void(std::optional<double>)>;

  static constexpr float SPAWN_WAIT = 0.1f;
  static constexpr float SCATTER_TIME = 0.2f;
  static constexpr float PUNCH_SCALE = 1.25f;
  static constexpr float PUNCH_TIME = 0.3f;
  static constexpr int PUNCH_VIBRATO = 4;
  static constexpr float PUNCH_ELASTICITY = 1;
  static constexpr float SETTLE_TIME = 0.1f;
  static constexpr float MAX_SCATTER_DISTANCE = 50;

  CurrencyParticleFlow(float time = 0.7f, float startScale = 1.2f, float randomizePosition = 0.05f,
                       std::int32_t count = 1, std::optional<double> currencyAmount = std::nullopt)
      : time(time), startScale(startScale), randomizePosition(randomizePosition), count(count),
        currencyAmount(currencyAmount) {}

  float time;
  float startScale;
  float randomizePosition;
  std::int32_t count;
  std::optional<double> currencyAmount;

  // Coins from a point of the board's world, seen through the main camera, to `to`.
  eng::RoutineHandle MoveFromTo(std::string sprite, const eng::Vector3& fromWorldPosition, eng::RectTransform& to,
                                eng::GameObject& parent, OnComplete onComplete) const;
  // Coins from an interface element (moved to the top of its siblings) to `to`.
  eng::RoutineHandle MoveFromTo(std::string sprite, eng::RectTransform& from, eng::RectTransform& to,
                                eng::GameObject& parent, OnComplete onComplete) const;

 private:
  eng::RoutineHandle Fly(std::string sprite, const eng::Vector3& start, eng::RectTransform& to,
                         eng::GameObject& parent, OnComplete onComplete) const;
};

}  // namespace VelkGames::UI::Currency
