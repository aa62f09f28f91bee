/*
 * Listens for rate-us requests while enabled and runs the review service's two steps as a
 * coroutine. A request passes only when the highest level fits the configured one; TryToShow skips
 * that test. The flow first waits for a token, then launches the dialog with it and waits again.
 * An error at either step is logged, and one at the first step means the launch is not tried.
 */
#include "game/publishing/RateUsHandler.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/routine/Awaitables.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/publishing/RemoteConfigurationSystem.h"

namespace VelkGames::RateUs {

using Systems::Velk;
using Systems::EventSystem::EventManager;

const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::LaunchRefused: return "LaunchRefused";
  }
  // Reached only by a value outside the enum, such as a number cast to it.
  return "Unknown";
}

void RateUsHandler::OnEnable() {
  EventManager::RegisterHandler<RequestRateUsEvent, &RateUsHandler::OnRequestRateUs>(this);
}

void RateUsHandler::OnDisable() {
  EventManager::UnregisterHandler<RequestRateUsEvent, &RateUsHandler::OnRequestRateUs>(this);
}

RateUsHandler::~RateUsHandler() {
  EventManager::UnregisterHandler<RequestRateUsEvent, &RateUsHandler::OnRequestRateUs>(this);
}

// Both systems are looked up on first use and kept; if either is missing the request is dropped.
// With a rate-us level of 2, the flow starts when the highest level is 3.
void RateUsHandler::OnRequestRateUs(const RequestRateUsEvent& /*e*/) {
  using Systems::Levels::LevelSystem;
  using Systems::RemoteConfiguration::RemoteConfigurationSystem;
  if (!_remoteConfigurationSystem) _remoteConfigurationSystem = Velk::FindRegistered<RemoteConfigurationSystem>();
  if (!_levelSystem) _levelSystem = Velk::FindRegistered<LevelSystem>();
  if (!_remoteConfigurationSystem || !_levelSystem) return;
  // The prompt belongs to the moment the level after the rate-us level is reached.
  if (_remoteConfigurationSystem->RateUsLevel() == _levelSystem->HighestLevelNumber() - 1) TryToShow();
}

void RateUsHandler::TryToShow() {
  if (!reviewService) return;
  // The flow gets its own shared pointer, so replacing or clearing reviewService while it waits
  // does not take the service away from it.
  StartCoroutine(ReviewFlow(reviewService));
}

// Each wait's condition owns its operation, named before the co_await (see Awaitables.h).
eng::Routine RateUsHandler::ReviewFlow(std::shared_ptr<IReviewService> service) {
  const std::shared_ptr<ReviewOperation> request = service->RequestReviewFlow();
  if (request) {
    const auto answered = [request] { return request->done; };
    co_await eng::Until{answered};
  }
  // A null operation skips the wait and is logged as ServiceUnavailable, so it never reaches the
  // token read below.
  if (!request || request->error != ReviewErrorCode::NoError) {
    eng::Log::Error(std::string(REQUEST_ERROR) +
                    ReviewErrorCodeName(request ? request->error : ReviewErrorCode::ServiceUnavailable));
    co_return;
  }
  const std::shared_ptr<ReviewOperation> launch = service->LaunchReviewFlow(request->reviewInfo);
  if (launch) {
    const auto answered = [launch] { return launch->done; };
    co_await eng::Until{answered};
  }
  if (!launch || launch->error != ReviewErrorCode::NoError)
    eng::Log::Error(std::string(LAUNCH_ERROR) +
                    ReviewErrorCodeName(launch ? launch->error : ReviewErrorCode::ServiceUnavailable));
}

}  // namespace VelkGames::RateUs
