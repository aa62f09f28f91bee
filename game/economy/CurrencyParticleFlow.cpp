/*
 * Runs a coin flight as one timed routine: create the coins, wait, scatter them, fly them to the
 * target, then punch the target and report the amount. Both MoveFromTo overloads only work out a
 * start point in interface space and hand over to Fly, which copies the settings into the routine.
 * Target, parent and coins are held by checked references, since each may be destroyed during a
 * wait.
 */
#include "game/economy/CurrencyParticleFlow.h"

#include <algorithm>
#include <vector>

#include "engine/animation/TransformTweens.h"
#include "engine/platform/Random.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/assets/ContentSprite.h"
#include "game/feedback/CameraSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::UI::Currency {

namespace {

// A copy of the flow's values for the routine to own, so the CurrencyParticleFlow itself may be a
// local that is gone before the first coin moves.
struct FlowSettings {
  float time;
  float startScale;
  float randomizePosition;
  std::int32_t count;
  std::optional<double> currencyAmount;
};

// A coin: an image with the sprite, the size and tint of the target's rectangle and image.
eng::GameObject* MakeCoin(eng::GameObject& parent, eng::Canvas* canvas, const std::string& sprite,
                          const eng::Vector2& size, const eng::Color& tint, const eng::Vector3& start, float scale) {
  eng::GameObject* coin = eng::GameObject::Create("Coin");
  if (canvas) coin->transform().setPosition(canvas->transform()->position());
  coin->transform().SetParent(&parent.transform(), true);
  eng::RectTransform& rect = eng::RectTransform::Of(*coin);
  rect.setSizeDelta(size);
  // The start is a world position, so it is set after parenting; the local depth is then zeroed to
  // lay the coin in its parent's plane.
  coin->transform().setPosition(start);
  eng::Vector3 anchored = rect.anchoredPosition3D();
  anchored.z = 0;
  rect.setAnchoredPosition3D(anchored);
  if (sprite == "coin")
    coin->AddComponent<VelkGames::Systems::AddressableSystem::ContentSprite>(
        VelkGames::Systems::AddressableSystem::ContentSprite::ICONS_ATLAS, sprite);
  auto* image = coin->AddComponent<eng::Image>();
  image->setSprite(sprite);
  image->setColor(tint);
  // A coin never catches a finger meant for what lies under it.
  image->setRaycastTarget(false);
  coin->transform().setLocalScale(eng::Vector3(scale));
  return coin;
}

// The coins of one flight. A flight stopped from outside (the scheduler cleared) takes its
// coins with it rather than leaving them hanging on the screen.
struct FlightCoins {
  // Checked references, because coins are children of the parent and may be destroyed with it
  // before the flight ends.
  std::vector<eng::Ref<eng::GameObject>> coins;
  ~FlightCoins() {
    for (const auto& coin : coins) eng::Destroy(coin.get());
  }
  auto begin() const { return coins.begin(); }
  auto end() const { return coins.end(); }
};

// Parameters are taken by value because the routine outlives the call that started it. With a time
// of 0.7 s, the wait takes 0.1 and the scatter 0.2, leaving 0.4 for the flight; the time must
// exceed 0.3 for that last leg to have any length.
eng::Routine CoinRoutine(FlowSettings flow, std::string sprite, eng::Vector3 start, eng::Ref<eng::RectTransform> to,
                         eng::Ref<eng::GameObject> parent, CurrencyParticleFlow::OnComplete onComplete) {
  FlightCoins coins;
  eng::Canvas* canvas = parent ? eng::Canvas::Of(*parent) : nullptr;
  const float planeDistance = canvas ? canvas->planeDistance() : CurrencyParticleFlow::MAX_SCATTER_DISTANCE;
  // Without a target the coins are 100 by 100, and without an image on it they are white.
  const eng::Vector2 size = to ? eng::Vector2(to->rect().width, to->rect().height) : eng::Vector2(100);
  const eng::Image* targetImage = to ? to->gameObject()->GetComponent<eng::Image>() : nullptr;
  const eng::Color tint = targetImage ? targetImage->color() : eng::Color::White();
  // With a count of 0 or no parent no coin is made, yet the waits and the callback still run.
  for (std::int32_t i = 0; i < flow.count && parent; ++i)
    coins.coins.emplace_back(MakeCoin(*parent, canvas, sprite, size, tint, start, flow.startScale));
  float time = flow.time - CurrencyParticleFlow::SPAWN_WAIT;
  co_await eng::Seconds(CurrencyParticleFlow::SPAWN_WAIT);

  // The canvas distance scales the scatter, up to a cap: at a distance of 100, d is 50, and a
  // spread of 0.05 moves a coin at most 2.5 units along each axis.
  const float d = std::min(planeDistance, CurrencyParticleFlow::MAX_SCATTER_DISTANCE);
  for (const auto& coin : coins) {
    const float r1 = eng::Random::Range(-flow.randomizePosition, flow.randomizePosition);
    const float r2 = eng::Random::Range(-flow.randomizePosition, flow.randomizePosition);
    // Checked after both random draws, so a missing coin uses up as many numbers as a present one.
    if (!coin) continue;
    eng::Transform& t = coin->transform();
    eng::DOMove(t, t.position() + eng::Vector3(0, 1, 0) * r1 * d + eng::Vector3(1, 0, 0) * r2 * d,
                CurrencyParticleFlow::SCATTER_TIME);
  }
  time -= CurrencyParticleFlow::SCATTER_TIME;
  co_await eng::Seconds(CurrencyParticleFlow::SCATTER_TIME);

  for (const auto& coin : coins) {
    if (!coin || !to) continue;
    // Shrinking takes half the flight, so with 0.4 s left a coin reaches normal size after 0.2 s.
    // The target's position is read here once; a target that moves later is not followed.
    eng::DOScale(coin->transform(), 1.0f, time * 0.5f);
    eng::DOMove(coin->transform(), to->transform()->position(), time);
  }
  co_await eng::Seconds(time);

  if (to) {
    eng::Transform& target = *to->transform();
    // Flights can land close together, so tweens still running on the target are stopped before a
    // new punch. That may leave it at an odd scale, which is why the punch is followed by a tween
    // back to exactly 1.
    eng::Tweens::Kill(&target);
    eng::Ref<eng::RectTransform> punched = to;
    eng::DOPunchScale(target, eng::Vector3(CurrencyParticleFlow::PUNCH_SCALE), CurrencyParticleFlow::PUNCH_TIME,
                      CurrencyParticleFlow::PUNCH_VIBRATO, CurrencyParticleFlow::PUNCH_ELASTICITY)
        .OnComplete([punched] {
          if (punched) eng::DOScale(*punched->transform(), eng::Vector3(1), CurrencyParticleFlow::SETTLE_TIME);
        });
  }
  for (const auto& coin : coins) eng::Destroy(coin.get());
  // Emptied so that the destructor has no coins left to destroy when the routine ends.
  coins.coins.clear();
  if (onComplete) onComplete(flow.currencyAmount);
}

}  // namespace

eng::RoutineHandle CurrencyParticleFlow::MoveFromTo(std::string sprite, const eng::Vector3& fromWorldPosition,
                                                    eng::RectTransform& to, eng::GameObject& parent,
                                                    OnComplete onComplete) const {
  using Systems::Cameras::CameraSystem;
  CameraSystem* cameras = Systems::Velk::GetSystem<CameraSystem>();
  // Board and interface are seen through different cameras, so the point is converted; with no
  // camera system it is used as given.
  const eng::Vector3 start = cameras ? cameras->FromMainWorldPointToUIWorldPoint(fromWorldPosition) : fromWorldPosition;
  return Fly(std::move(sprite), start, to, parent, std::move(onComplete));
}

eng::RoutineHandle CurrencyParticleFlow::MoveFromTo(std::string sprite, eng::RectTransform& from, eng::RectTransform& to,
                                                    eng::GameObject& parent, OnComplete onComplete) const {
  // Later siblings are drawn over earlier ones, so this keeps the source element on top of its
  // neighbours.
  from.SetAsLastSibling();
  return Fly(std::move(sprite), from.transform()->position(), to, parent, std::move(onComplete));
}

eng::RoutineHandle CurrencyParticleFlow::Fly(std::string sprite, const eng::Vector3& start, eng::RectTransform& to,
                                             eng::GameObject& parent, OnComplete onComplete) const {
  return eng::RoutineScheduler::Run(CoinRoutine({time, startScale, randomizePosition, count, currencyAmount},
                                                std::move(sprite), start, &to, &parent, std::move(onComplete)));
}

}  // namespace VelkGames::UI::Currency
