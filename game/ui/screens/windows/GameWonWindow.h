#pragma once
// The level-won screen. Each appearance starts from a clear background and hidden content:
// the background darkens, the confetti bursts, the title and then the next button pop in,
// and only then does the next button take a click. Its click loads the next level (the
// level system has already moved on) and switches itself off, so a double tap loads once.
// Under the card a reward line ("+17" by a coin) shows what the level earned, when whoever
// pays it says so while the screen is about to appear (GameWonWindowPreAppearEvent). Under
// the next button an offer ("Watch an ad: +30") may show the same way; it is hidden at every
// appearance until someone offers it, and the next button never waits for it.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class GameWonWindow : public BaseWindow {
 public:
  // Set by the template.
  eng::Ref<eng::Image> _bgImage;
  eng::Ref<eng::CanvasGroup> _safeAreaCanvasGroup;
  eng::Ref<eng::GameObject> _confettiParent;
  eng::Ref<eng::GameObject> _youWonImage;
  eng::Ref<eng::Button> _NextButtonImage;
  eng::Ref<eng::GameObject> _rewardLine;
  eng::Ref<eng::Text> _rewardText;
  eng::Ref<eng::Button> _offerButton;
  eng::Ref<eng::Text> _offerText;

  // Shows the reward line with `text` for this appearance.
  void ShowReward(std::string text);
  bool IsRewardShown() const;

  // Shows the offer button with `label` for this appearance; a click runs `onClick` (the
  // last one given). Hiding takes it off the screen until it is offered again.
  void ShowOffer(std::string label, std::function<void()> onClick);
  void HideOffer();
  void SetOfferInteractable(bool interactable);
  bool IsOfferShown() const;

  // Null when the template gave no next button.
  eng::Transform* NextButtonTransform() const;

  // Bound to the next button's click.
  void _NextButton();

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnPreAppear() override;
  eng::Routine AppearProgress() override;

 private:
  void SetNextButtonInteractable(bool interactable);

  std::function<void()> offerClick;
};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
