/*
 * Ties the first button on or below the panel's object to opening the settings pop-up through the
 * pop-up system.
 */
#include "game/ui/screens/popups/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/Velk.h"
#include "game/ui/screens/popups/PopUpSystem.h"
#include "game/ui/screens/popups/SettingsPopUp.h"

namespace VelkGames::Settings {

void SettingsPanel::Awake() {
  eng::Ref<SettingsPanel> self(this);
  if (auto* button = gameObject()->GetComponentInChildren<eng::Button>(true))
    button->onClick().AddListener([self] {
      if (self) self->_OpenSettingsPopUp();
    });
}

void SettingsPanel::_OpenSettingsPopUp() {
  auto* popUps = Systems::Velk::GetSystem<Systems::PopUp::PopUpSystem>();
  if (!popUps) return;
  // ForceGet reuses a registered pop-up or builds one; it gives null when no template fits or no
  // safe area exists.
  if (SettingsPopUp* popUp = popUps->ForceGet<SettingsPopUp>()) popUp->Appear();
}

}  // namespace VelkGames::Settings
