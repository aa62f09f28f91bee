#pragma once
// Plays its interface sound when the element it sits on is clicked.
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/feedback/sound/Sound.h"

namespace VelkGames::Systems::Sounds {

class UiSoundComponent final : public eng::Component, public eng::IPointerClickHandler {
 public:
  std::optional<Sound> sound;

  void OnPointerClick(eng::PointerEventData& eventData) override;
};

}  // namespace VelkGames::Systems::Sounds
