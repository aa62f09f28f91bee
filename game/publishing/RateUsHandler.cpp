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
  return "Unknown";
}

void RateUsHandler::OnEnable() { EventManager::RegisterHandler<RequestRateUsEvent>(this, &RateUsHandler::OnRequestRateUs); }

void RateUsHandler::OnDisable() {
  EventManager::UnregisterHandler<RequestRateUsEvent>(this, &RateUsHandler::OnRequestRateUs);
}

RateUsHandler::~RateUsHandler() {
  EventManager::UnregisterHandler<RequestRateUsEvent>(this, &RateUsHandler::OnRequestRateUs);
}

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
  StartCoroutine(ReviewFlow(reviewService));
}

// The awaited conditions hold plain pointers while the locals keep the operations alive: a
// wait condition owning a shared pointer had it released twice (seen under the address
// sanitizer at the end of the routine).
eng::Routine RateUsHandler::ReviewFlow(std::shared_ptr<IReviewService> service) {
  const std::shared_ptr<ReviewOperation> request = service->RequestReviewFlow();
  if (request) {
    const ReviewOperation* pending = request.get();
    co_await eng::Until{[pending] { return pending->done; }};
  }
  if (!request || request->error != ReviewErrorCode::NoError) {
    eng::Log::Error(std::string(REQUEST_ERROR) +
                    ReviewErrorCodeName(request ? request->error : ReviewErrorCode::ServiceUnavailable));
    co_return;
  }
  const std::shared_ptr<ReviewOperation> launch = service->LaunchReviewFlow(request->reviewInfo);
  if (launch) {
    const ReviewOperation* pending = launch.get();
    co_await eng::Until{[pending] { return pending->done; }};
  }
  if (!launch || launch->error != ReviewErrorCode::NoError)
    eng::Log::Error(std::string(LAUNCH_ERROR) +
                    ReviewErrorCodeName(launch ? launch->error : ReviewErrorCode::ServiceUnavailable));
}

}  // namespace VelkGames::RateUs
