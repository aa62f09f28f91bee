#pragma once
// The phone's in-app review service as the rate-us prompt uses it: ask for a review flow,
// then launch it with the token that came back. Both answers come later; the service alone
// decides whether a dialog is shown.
#include <memory>
#include <string>

namespace VelkGames::RateUs {

enum class ReviewErrorCode { NoError = 0, ServiceUnavailable = 1, NetworkError = 2, LaunchRefused = 3 };

const char* ReviewErrorCodeName(ReviewErrorCode code);

// An answer still to come: done once the service has replied.
struct ReviewOperation {
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::string reviewInfo;  // the token of a successful flow request
};

class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

}  // namespace VelkGames::RateUs
