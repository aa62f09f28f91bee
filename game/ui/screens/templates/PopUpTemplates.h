#pragma once
// The pop-ups' templates, built in code, and the settings button the main screens carry.
//
// A pop-up fills the static main canvas's safe area: a dim backdrop that closes it when
// tapped (its own graphic and first button), and its content as its first child.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/ui/windows/WindowTemplate.h"

namespace VelkGames::Settings {
class SettingsPopUp;
}

namespace VelkGames::UI::Templates {

eng::Prefab SettingsPopUpTemplate();
// The pop-ups, for the pop-up system's template list.
std::vector<Systems::Windows::WindowTemplate> PopUpTemplates();

// A round settings button at `position` from `anchor` of `parent`, opening the settings.
void SettingsButton(eng::GameObject& parent, const eng::Vector2& anchor, const eng::Vector2& position);

// One more switch for the settings pop-up, after vibration, sound and music. `isOn` reads
// the setting, `change` flips it and returns the new value.
struct SettingsRow {
  std::string label;
  std::function<bool()> isOn;
  std::function<bool()> change;
  std::string logMessage;
};
// The settings pop-up with rows of its own after the three (a colour switch, say).
eng::Prefab SettingsPopUpTemplate(std::vector<SettingsRow> extraRows);

}  // namespace VelkGames::UI::Templates
