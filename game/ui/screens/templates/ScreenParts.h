#pragma once
// Pieces that several screen templates share.
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"

namespace VelkGames::UI::Templates::Parts {

// The game's name over three tilted plates held by screws, centred at `position`.
void GameLogo(eng::GameObject& parent, const eng::Vector2& position);
// A round coloured badge with a shadow; content goes inside the returned badge.
eng::GameObject& Badge(eng::GameObject& parent, std::string name, const eng::Vector2& position, float diameter,
                       const eng::Color& color);
// A heading and a message line under it, centred in `parent` around `y`.
void HeadingAndMessage(eng::GameObject& parent, const std::string& heading, const std::string& message, float y);
// A full-screen element that fits itself to the safe area.
eng::GameObject& SafeAreaPanel(eng::GameObject& parent);

}  // namespace VelkGames::UI::Templates::Parts
