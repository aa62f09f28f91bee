#pragma once
// The won screen's "watch an ad for coins" offer. Each win may be paid once: the offer
// shows on the won screen (unless switched off in the remote configuration), a tap asks
// the bridge for a rewarded video, and only a video watched to the end pays, through the
// gold currency's coin flow. A skipped or failed video leaves the offer up to try again;
// the next button never waits for it.
#include "engine/core/Component.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/ui/screens/windows/MainWindowEvents.h"

namespace VelkGames::Systems::Windows::MainUIWindows {
class GameWonWindow;
}

namespace VelkGames::Systems::Framework {

class RewardedCoinsOffer : public eng::Component {
 public:
  // What the offer says for `coins`.
  static std::string Label(int coins);

  // Coins paid for the current win (0 until a video was watched to the end).
  int PaidThisWin() const { return paidThisWin; }

  // Bound to the offer button.
  void _WatchForCoins();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded(const Levels::Events::LevelLoadedEvent& e);
  void OnWonScreenAppearing(const Windows::MainUIWindows::GameWonWindowPreAppearEvent& e);
  void Pay(int coins);
  void OfferAgain();
  static Windows::MainUIWindows::GameWonWindow* WonScreen();

  int paidThisWin = 0;
  bool waitingForVideo = false;
};

}  // namespace VelkGames::Systems::Framework
