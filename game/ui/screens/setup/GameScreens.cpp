#include "game/ui/screens/setup/GameScreens.h"

#include "engine/core/Prefab.h"
#include "game/puzzle/help/HelpBarTemplate.h"
#include "game/scoring/HudTemplates.h"
#include "game/ui/screens/templates/ScreenTemplates.h"

namespace VelkGames::UI {

void BuildGameScreens(eng::GameObject& uiRoot) {
  // Each part has a canvas of its own and draws in its own order, so the order here only
  // decides which wakes first.
  for (const eng::Prefab& part : {
           Templates::StaticMainCanvasTemplate(),
           Templates::LevelHudTemplate(),
           Templates::CoinHudTemplate(),
           Tavron::Help::HelpBarTemplate(),
           Templates::ToastMessageWindowTemplate(),
           Templates::GameOpenLoadingTemplate(),
           Templates::LevelsUnavailableNoticeTemplate(),
           Templates::FingerCursorTemplate(),
       })
    eng::Instantiate(part, &uiRoot.transform());
}

}  // namespace VelkGames::UI
