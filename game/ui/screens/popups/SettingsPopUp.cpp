/*
 * Ties each switch of the settings pop-up to the system that keeps its setting. Initialize shrinks
 * the content to nothing, draws the current flags and adds the listeners. After that a toggle
 * change runs a Change method, which asks the system to change and slides the drawing to the value
 * the system returned. The toggle's own value only picks the click sound. AppearProgress grows the
 * content, and OnDestroy stops that growth.
 */
#include "game/ui/screens/popups/SettingsPopUp.h"

#include "engine/animation/TransformTweens.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/routine/Awaitables.h"
#include "game/feedback/sound/MusicSystem.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/feedback/vibration/VibrationSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::Settings {

using Systems::Velk;
using Systems::Sounds::MusicSystem;
using Systems::Sounds::SoundSystem;
using Systems::Vibrations::VibrationSystem;

namespace {
const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// `change` is given the pop-up as an argument instead of capturing it, so the listener can test
// its Ref first and pass on a live object.
void SettingsPopUp::SetUpSwitch(eng::Toggle* toggle, SettingsSlider* slider, bool flag,
                                std::function<void(SettingsPopUp&)> change) {
  // The toggle takes the flag before it has a listener, so nothing is flipped here.
  if (toggle) toggle->SetIsOnWithoutNotify(flag);
  if (slider) slider->OnStatusChange(flag, 0);
  // A row without a toggle still shows its flag, but has nothing to listen to.
  if (!toggle) return;
  eng::Ref<SettingsPopUp> self(this);
  toggle->onValueChanged().AddListener([self, change](bool isOn) {
    if (!self) return;
    change(*self);
    // After the change, so switching sound off is already silent.
    if (auto* sounds = Velk::GetSystem<SoundSystem>())
      sounds->PlayUI(nullptr, {},
                     isOn ? Systems::Sounds::SoundType::ToggleButtonEnabled : Systems::Sounds::SoundType::ToggleButtonDisabled);
  });
}

void SettingsPopUp::Initialize() {
  BasePopUp::Initialize();
  // The growth in AppearProgress starts from whatever scale it finds, so the zero has to be set
  // before it runs.
  if (eng::RectTransform* contents = contentsRectTransform()) contents->transform()->setLocalScale(eng::Vector3(0));
  auto* vibration = Velk::GetSystem<VibrationSystem>();
  auto* sound = Velk::GetSystem<SoundSystem>();
  auto* music = Velk::GetSystem<MusicSystem>();
  // A missing system draws its switch as off, and the matching Change method then returns without
  // sliding it.
  SetUpSwitch(vibrationToggle.get(), vibrationSlider.get(), vibration && vibration->isVibrationEnabled,
              [](SettingsPopUp& popUp) { popUp.ChangeVibrationStatus(); });
  SetUpSwitch(soundToggle.get(), soundSlider.get(), sound && sound->isSoundEnabled,
              [](SettingsPopUp& popUp) { popUp.ChangeSoundStatus(); });
  SetUpSwitch(musicToggle.get(), musicSlider.get(), music && music->isMusicEnabled,
              [](SettingsPopUp& popUp) { popUp.ChangeMusicStatus(); });
  for (std::size_t i = 0; i < extraSwitches.size(); ++i) {
    SettingsSwitch& row = extraSwitches[i];
    // The lambda keeps the row's index and looks the row up when called, so it holds no reference
    // into the vector. Rows must therefore keep their places once this has run.
    SetUpSwitch(row.toggle.get(), row.slider.get(), row.isOn && row.isOn(), [i](SettingsPopUp& popUp) {
      SettingsSwitch& own = popUp.extraSwitches[i];
      // A row with no `change` keeps its slider where it is and logs nothing.
      if (!own.change) return;
      const bool state = own.change();
      if (SettingsSlider* slider = own.slider.get()) slider->OnStatusChange(state, SWITCH_TIME);
      eng::Log::Info("{0}{1}", own.logMessage, TrueOrFalse(state));
    });
  }
  eng::Ref<SettingsPopUp> self(this);
  if (eng::Button* privacy = privacyPolicyButton.get())
    privacy->onClick().AddListener([self] {
      if (self) self->OpenPrivacyPolicy();
    });
}

void SettingsPopUp::ChangeVibrationStatus() {
  auto* system = Velk::GetSystem<VibrationSystem>();
  if (!system) return;
  const bool state = system->ChangeVibrationStatus();
  if (SettingsSlider* slider = vibrationSlider.get()) slider->OnStatusChange(state, SWITCH_TIME);
  eng::Log::Info("Vibraiton status changed to: {0}", TrueOrFalse(state));
}

void SettingsPopUp::ChangeSoundStatus() {
  auto* system = Velk::GetSystem<SoundSystem>();
  if (!system) return;
  const bool state = system->ChangeSoundStatus();
  if (SettingsSlider* slider = soundSlider.get()) slider->OnStatusChange(state, SWITCH_TIME);
  eng::Log::Info("Music sound status changed to: {0}", TrueOrFalse(state));
}

void SettingsPopUp::ChangeMusicStatus() {
  auto* system = Velk::GetSystem<MusicSystem>();
  if (!system) return;
  const bool state = system->ChangeMusicStatus();
  if (SettingsSlider* slider = musicSlider.get()) slider->OnStatusChange(state, SWITCH_TIME);
  eng::Log::Info("Music sound status changed to: {0}", TrueOrFalse(state));
}

// Only a secure web address with a host is handed to the browser; the opener refuses and
// logs anything else.
void SettingsPopUp::OpenPrivacyPolicy() { eng::Application::OpenURL(privacyPolicyUrl); }

eng::Routine SettingsPopUp::AppearProgress() {
  eng::RectTransform* contents = contentsRectTransform();
  if (!contents) co_return;
  // OutBack overshoots the full size a little before settling on it.
  appearTween = eng::DOScale(*contents->transform(), 1.0f, APPEAR_TIME).SetEase(eng::Ease::OutBack);
  const eng::Tween growing = appearTween;
  // The wait holds a copy of the tween handle and not the pop-up; it ends when the tween finishes
  // or is killed.
  co_await eng::Until{[growing] { return !growing.IsActive(); }};
}

void SettingsPopUp::OnDestroy() {
  // Killed without jumping to its end, so the tween does not go on scaling content that is being
  // destroyed.
  appearTween.Kill(false);
  BasePopUp::OnDestroy();
}

}  // namespace VelkGames::Settings
