#pragma once
// Holds the settings button of a screen: a click opens the settings pop-up (or brings up
// the one already open). The button stays usable, so settings open again after closing.
#include "engine/core/Component.h"

namespace VelkGames::Settings {

class SettingsPanel final : public eng::Component {
 public:
  void _OpenSettingsPopUp();

 protected:
  void Awake() override;
};

}  // namespace VelkGames::Settings
