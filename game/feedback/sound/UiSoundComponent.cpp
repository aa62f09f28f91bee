/*
 * Answers a click by handing the component's own sound record to the sound system, or logs a
 * warning when none was assigned.
 */
#include "game/feedback/sound/UiSoundComponent.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::Systems::Sounds {

void UiSoundComponent::OnPointerClick(eng::PointerEventData& /*eventData*/) {
  if (!sound) {
    eng::Log::Warning("Sound has not been assigned to the " + gameObject()->name());
    return;
  }
  // Given a record, PlayUI skips its lookup.
  if (SoundSystem* system = Velk::GetSystem<SoundSystem>()) system->PlayUI(&*sound, {}, SoundType::None);
}

}  // namespace VelkGames::Systems::Sounds
