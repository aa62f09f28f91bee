#pragma once
// The settings pop-up: sliding switches for vibration, sound and music that mirror (and
// flip) the switches their systems keep, and a button that opens the privacy policy. Every
// opening builds it afresh from its template, reads the switches again and grows from
// nothing; closing destroys it.
//
// More switches: a template adds a row to `extraSwitches` with how to read and flip its
// setting; it is set up like the three after them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ui/screens/popups/BasePopUp.h"
#include "game/ui/screens/popups/SettingsSlider.h"

namespace VelkGames::Settings {

// A switch of the pop-up beyond the three it always has.
struct SettingsSwitch {
  eng::Ref<eng::Toggle> toggle;
  eng::Ref<SettingsSlider> slider;
  std::function<bool()> isOn;    // the setting now
  std::function<bool()> change;  // flips it and returns the new value
  std::string logMessage;        // "... changed to: " followed by True or False
};

class SettingsPopUp : public Systems::PopUp::BasePopUp {
 public:
  static constexpr float APPEAR_TIME = 0.3f;
  static constexpr float SWITCH_TIME = 0.2f;
  static constexpr const char* PRIVACY_POLICY_URL = "https://tavron.example/privacy-policy";

  eng::Ref<eng::Toggle> vibrationToggle;
  eng::Ref<SettingsSlider> vibrationSlider;
  eng::Ref<eng::Toggle> soundToggle;
  eng::Ref<SettingsSlider> soundSlider;
  eng::Ref<eng::Toggle> musicToggle;
  eng::Ref<SettingsSlider> musicSlider;
  eng::Ref<eng::Button> privacyPolicyButton;
  std::string privacyPolicyUrl = PRIVACY_POLICY_URL;
  std::vector<SettingsSwitch> extraSwitches;

  void ChangeVibrationStatus();
  void ChangeSoundStatus();
  void ChangeMusicStatus();
  void OpenPrivacyPolicy();

 protected:
  void Initialize() override;
  eng::Routine AppearProgress() override;
  void OnDestroy() override;

 private:
  void SetUpSwitch(eng::Toggle* toggle, SettingsSlider* slider, bool flag, std::function<void(SettingsPopUp&)> change);

  eng::Tween appearTween;
};

}  // namespace VelkGames::Settings
