/*
 * Connects the button's click to reloading through the level system, guarded by a flag that is set
 * only between an enabling and the first click after it.
 */
#include "game/ui/screens/widgets/RestartButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/Velk.h"

namespace VelkGames::UI::Level {

void RestartButton::Awake() {
  eng::Ref<RestartButton> self(this);
  if (auto* button = GetComponent<eng::Button>())
    button->onClick().AddListener([self] {
      if (self) self->_RestartLevel();
    });
}

void RestartButton::OnEnable() { canRestart = true; }
void RestartButton::OnDisable() { canRestart = false; }

void RestartButton::_RestartLevel() {
  if (!canRestart) return;
  canRestart = false;
  if (!_levelSystem) _levelSystem = Systems::Velk::GetSystem<Systems::Levels::LevelSystem>();
  if (_levelSystem) _levelSystem->ConfigureAndLoadLevel();
}

// Hiding switches off the whole object, so showing it again passes through OnEnable and allows a
// new click.
void RestartButton::Hide() { gameObject()->SetActive(false); }
void RestartButton::Show() { gameObject()->SetActive(true); }

}  // namespace VelkGames::UI::Level
