/*
 * Keeps the star count on screen in step with the star system and turns a request event into a
 * flying star. The landing callback adds the star to the system, and the system's change notice
 * then brings the new count back to the text. Listening starts in OnEnable and ends in OnDisable.
 */
#include "game/scoring/StarPanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/economy/CurrencyParticleFlow.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/scoring/CompositeFormat.h"

namespace VelkGames::MatchGame::UI {

using ::VelkGames::Systems::Velk;
using ::VelkGames::Systems::EventSystem::EventManager;
using ::VelkGames::UI::Currency::CurrencyParticleFlow;

void StarPanel::OnEnable() {
  if (!_starSystem) _starSystem = Velk::GetSystem<Systems::StarSystem>();
  if (_starSystem) {
    // Shown at once, because the listener added next reports later changes.
    SetStarText(_starSystem->StarCount());
    eng::Ref<StarPanel> self(this);
    countListener = _starSystem->StarCountChangeAction.AddListener([self](int count) {
      if (self) self->SetStarText(count);
    });
  }
  EventManager::RegisterHandler<GiveExtraTimeStarsEvent, &StarPanel::OnGiveExtraTimeStarsEvent>(this);
}

void StarPanel::OnDisable() {
  if (_starSystem) _starSystem->StarCountChangeAction.RemoveListener(countListener);
  countListener = 0;
  EventManager::UnregisterHandler<GiveExtraTimeStarsEvent, &StarPanel::OnGiveExtraTimeStarsEvent>(this);
}

void StarPanel::SetStarText(int starCount) {
  if (starCountText) starCountText->setText(CompositeFormat("{0}", {starCount}));
}

void StarPanel::OnGiveExtraTimeStarsEvent(const GiveExtraTimeStarsEvent& e) {
  if (!e.from) {
    eng::Log::Warning("A star was asked to fly from an element that is gone; no star is given.");
    return;
  }
  GiveStarFromUI(*e.from, STAR_FLIGHT_TIME, STAR_START_SCALE);
}

void StarPanel::GiveStarFromUI(eng::RectTransform& from, float time, float scale) {
  // Without an icon there is nowhere to fly to, and no star is added.
  if (!starIcon) return;
  const CurrencyParticleFlow flow(time, scale, 0, 1, std::nullopt);
  // The callback holds the star system and not the panel, so the landing itself needs nothing from
  // this object.
  eng::Ref<Systems::StarSystem> stars = _starSystem;
  flow.MoveFromTo(starIconSprite, from, eng::RectTransform::Of(*starIcon->gameObject()), *gameObject(),
                  [stars](std::optional<double>) {
                    if (stars) stars->AddStar(1);
                  });
}

}  // namespace VelkGames::MatchGame::UI
