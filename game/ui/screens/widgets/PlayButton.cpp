/*
 * Connects the button's click to loading a level, guarded by a flag that each enabling sets and
 * the first click clears.
 */
#include "game/ui/screens/widgets/PlayButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::UI::Level {

void PlayButton::Awake() {
  eng::Ref<PlayButton> self(this);
  if (auto* button = GetComponent<eng::Button>())
    button->onClick().AddListener([self] {
      if (self) self->_StartFirstLevel();
    });
}

void PlayButton::OnEnable() { canEnter = true; }

void PlayButton::_StartFirstLevel() {
  if (!canEnter) return;
  // Cleared before the load begins, so a further click during it is already refused.
  canEnter = false;
  Systems::Velk::GetSystem<Systems::Levels::LevelSystem>()->ConfigureAndLoadLevel();
}

}  // namespace VelkGames::UI::Level
