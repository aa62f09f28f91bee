#pragma once
// The three ad requests any component may send on the event bus; only the framework system
// talks to the publisher's SDK.
#include <functional>
#include <memory>
#include <utility>

#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Framework {

class ShowInterstitialAdEvent : public EventSystem::Event<ShowInterstitialAdEvent> {
 public:
  static std::shared_ptr<ShowInterstitialAdEvent> Create() { return std::make_shared<ShowInterstitialAdEvent>(); }
};

class IsRewardedAdReadyEvent : public EventSystem::Event<IsRewardedAdReadyEvent> {
 public:
  static std::shared_ptr<IsRewardedAdReadyEvent> Create(std::function<void(bool)> onRewardedVideoReadyCallback) {
    auto made = std::make_shared<IsRewardedAdReadyEvent>();
    made->OnRewardedVideoReadyCallback = std::move(onRewardedVideoReadyCallback);
    return made;
  }
  std::function<void(bool)> OnRewardedVideoReadyCallback;
};

class ShowRewardedVideoEvent : public EventSystem::Event<ShowRewardedVideoEvent> {
 public:
  using Callback = std::function<void()>;
  static std::shared_ptr<ShowRewardedVideoEvent> Create(Callback onCompletedCallback, Callback onFailedCallback,
                                                        Callback onSkipCallback, Callback onEditorCallback) {
    auto made = std::make_shared<ShowRewardedVideoEvent>();
    made->OnCompletedCallback = std::move(onCompletedCallback);
    made->OnFailedCallback = std::move(onFailedCallback);
    made->OnSkipCallback = std::move(onSkipCallback);
    made->OnEditorCallback = std::move(onEditorCallback);
    return made;
  }
  Callback OnCompletedCallback;  // watched to the end
  Callback OnFailedCallback;     // no video, or the video failed
  Callback OnSkipCallback;       // the player closed it early
  Callback OnEditorCallback;     // instead of all the others when the game runs without an SDK
};

}  // namespace VelkGames::Systems::Framework
