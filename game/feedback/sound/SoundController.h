#pragma once
// A component that plays one sound type of a sound component whenever an event of type T
// is sent, while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/feedback/sound/SoundComponent.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Systems::Sounds {

template <class T>
class SoundController : public eng::Component {
 public:
  eng::Ref<SoundComponent> soundComponent;

 protected:
  virtual SoundType PlayedType() const = 0;

  void OnEnable() override { EventSystem::EventManager::RegisterHandler<T, &SoundController::OnEvent>(this); }
  void OnDisable() override { EventSystem::EventManager::UnregisterHandler<T, &SoundController::OnEvent>(this); }

 private:
  void OnEvent(const T& /*e*/) {
    if (SoundComponent* component = soundComponent.get()) component->Play(PlayedType());
  }
};

}  // namespace VelkGames::Systems::Sounds
