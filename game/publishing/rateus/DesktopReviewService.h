#pragma once
// The review service of a desktop build: there is no store dialog to ask for, so the flow
// request is answered at once and the launch shows our own rating dialog (RatingDialog)
// for the store page the remote configuration names. The launch is answered as soon as
// the dialog is up, as a phone's service answers whatever the player then does.
#include <functional>
#include <memory>
#include <string>

#include "game/publishing/IReviewService.h"

namespace VelkGames::RateUs {

class DesktopReviewService final : public IReviewService {
 public:
  static constexpr const char* REVIEW_INFO = "desktop-review";

  // Gives the store page's address at each launch (the configuration may change it).
  explicit DesktopReviewService(std::function<std::string()> storePageUrl);

  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) override;

 private:
  std::function<std::string()> storePageUrl_;
};

}  // namespace VelkGames::RateUs
