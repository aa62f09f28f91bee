#pragma once
// Asks the review service for its rating dialog: on a RequestRateUsEvent while the highest
// level reached is the configured rate-us level plus one, or at once through TryToShow.
// Each start runs a flow of its own; a failed step is logged and the flow ends, with no
// retry. The flow stops with the handler's object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/framework/events/Event.h"
#include "game/publishing/IReviewService.h"

namespace VelkGames::Systems::Levels {
class LevelSystem;
}
namespace VelkGames::Systems::RemoteConfiguration {
class RemoteConfigurationSystem;
}

namespace VelkGames::RateUs {

class RequestRateUsEvent : public Systems::EventSystem::Event<RequestRateUsEvent> {
 public:
  static std::shared_ptr<RequestRateUsEvent> Create() { return std::make_shared<RequestRateUsEvent>(); }
};

class RateUsHandler : public eng::Component {
 public:
  static constexpr const char* REQUEST_ERROR = "Error while getting review flow: ";
  static constexpr const char* LAUNCH_ERROR = "Error while getting launch flow: ";

  // The review service; none means there is nobody to ask and a start does nothing.
  std::shared_ptr<IReviewService> reviewService;

  void TryToShow();
  ~RateUsHandler() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRequestRateUs(const RequestRateUsEvent& e);
  eng::Routine ReviewFlow(std::shared_ptr<IReviewService> service);

  eng::Ref<Systems::RemoteConfiguration::RemoteConfigurationSystem> _remoteConfigurationSystem;
  eng::Ref<Systems::Levels::LevelSystem> _levelSystem;
};

}  // namespace VelkGames::RateUs
