#pragma once
// Marks the canvas that input-related interface lives on; no code looks it up.
#include "engine/core/Component.h"

namespace VelkGames::Systems::Input {

class InputCanvas final : public eng::Component {};

}  // namespace VelkGames::Systems::Input
