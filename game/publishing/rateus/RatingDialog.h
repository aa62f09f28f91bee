#pragma once
// The desktop's rating dialog, our own: a small card asking the player to rate the game,
// with a button that opens the game's store page and one that closes it. The page opens
// through the application's address opener, which takes https addresses only and starts
// no shell. Nothing is kept: the dialog just closes either way.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"

namespace VelkGames::RateUs {

class RatingDialog : public eng::Component {
 public:
  static constexpr const char* TITLE = "Enjoying Tavron?";
  static constexpr const char* MESSAGE = "A rating in the store helps other players find the game.";

  // Opens the dialog for `storePageUrl`; while one is open, that one is returned.
  static RatingDialog* Open(std::string storePageUrl);
  static RatingDialog* Current();

  // Set by the template.
  eng::Ref<eng::Button> rateButton;
  eng::Ref<eng::Button> laterButton;

  const std::string& StorePageUrl() const { return storePageUrl_; }

  // Bound to the buttons.
  void _Rate();
  void _Later();

 private:
  void Close();

  std::string storePageUrl_;
  bool closing_ = false;
};

eng::Prefab RatingDialogTemplate();

}  // namespace VelkGames::RateUs
