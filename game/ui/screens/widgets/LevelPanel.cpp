/*
 * Writes the highest level number and the one after it into two labels whenever a level-loaded
 * event arrives while the panel is enabled. Either label may be missing.
 */
#include "game/ui/screens/widgets/LevelPanel.h"

#include <algorithm>
#include <string>

#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::UI::Level {

using Systems::EventSystem::EventManager;
using Systems::Levels::Events::LevelLoadedEvent;

void LevelPanel::OnEnable() { EventManager::RegisterHandler<LevelLoadedEvent, &LevelPanel::OnLevelLoadedEvent>(this); }

void LevelPanel::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &LevelPanel::OnLevelLoadedEvent>(this);
}

namespace {

// The numbers sit in circles sized for two figures; longer ones are set smaller to stay inside.
void ShowNumber(eng::Text& text, long long number, int& twoFigureSize) {
  // Zero means not taken yet. The size is read only once because the last line overwrites it, and
  // reading it again would shrink an already reduced number further.
  if (twoFigureSize == 0) twoFigureSize = text.fontSize();
  const std::string figures = std::to_string(number);
  text.setText(figures);
  const std::size_t count = std::max<std::size_t>(figures.size(), 2);
  // With a template size of 60, one or two figures stay at 60, three get 40 + 10 = 50, and four
  // get 30 + 10 = 40.
  text.setFontSize(static_cast<int>(twoFigureSize * 2 / count + (count > 2 ? twoFigureSize / 6 : 0)));
}

}  // namespace

void LevelPanel::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) {
  if (!_levelSystem) _levelSystem = Systems::Velk::GetSystem<Systems::Levels::LevelSystem>();
  if (!_levelSystem) return;
  const long long level = _levelSystem->HighestLevelNumber();
  if (levelText) ShowNumber(*levelText, level, levelFontSize);
  if (levelNextText) ShowNumber(*levelNextText, level + 1, levelNextFontSize);
}

}  // namespace VelkGames::UI::Level
