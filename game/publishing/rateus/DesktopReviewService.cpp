/*
 * Answers both steps of the review flow with operations that are already complete, so nothing is
 * left pending. The string handed out by the request must come back unchanged in the launch, which
 * then opens the rating dialog.
 */
#include "game/publishing/rateus/DesktopReviewService.h"

#include "game/publishing/rateus/RatingDialog.h"

namespace VelkGames::RateUs {

namespace {
std::shared_ptr<ReviewOperation> Answered(ReviewErrorCode error, std::string reviewInfo = {}) {
  auto operation = std::make_shared<ReviewOperation>();
  operation->error = error;
  operation->reviewInfo = std::move(reviewInfo);
  operation->done = true;
  return operation;
}
}  // namespace

DesktopReviewService::DesktopReviewService(std::function<std::string()> storePageUrl)
    : storePageUrl_(std::move(storePageUrl)) {}

std::shared_ptr<ReviewOperation> DesktopReviewService::RequestReviewFlow() {
  return Answered(ReviewErrorCode::NoError, REVIEW_INFO);
}

std::shared_ptr<ReviewOperation> DesktopReviewService::LaunchReviewFlow(const std::string& reviewInfo) {
  if (reviewInfo != REVIEW_INFO) return Answered(ReviewErrorCode::LaunchRefused);
  // An unset address function is checked first because calling an empty std::function throws. A
  // dialog that cannot be created is reported as an unavailable service.
  if (!RatingDialog::Open(storePageUrl_ ? storePageUrl_() : std::string{}))
    return Answered(ReviewErrorCode::ServiceUnavailable);
  return Answered(ReviewErrorCode::NoError);
}

}  // namespace VelkGames::RateUs
