#pragma once
// Shows one currency's balance: an icon and a number. When the balance changes the panel
// plays the currency's sound and counts the number to the new value over one second; when
// a reward comes from a point of the board, ten coins first fly from there into the icon,
// the icon punches, and then the number counts. It also answers the spend and "is it
// enough" events for its currency (CurrencyEvents.h).
//
// At most one count runs: a new change, or switching the panel off, first jumps the running
// count to its end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyData.h"
#include "game/economy/CurrencyEvents.h"

namespace VelkGames::UI::Currency {

class CurrencyPanelHandler : public eng::Component {
 public:
  static constexpr double COUNT_DURATION = 1.0;
  static constexpr float FLOW_TIME = 0.7f;
  static constexpr float FLOW_START_SCALE = 1.2f;
  static constexpr float FLOW_SCATTER = 0.05f;
  static constexpr int FLOW_COUNT = 10;

  // Set by the template: the record itself, or its key for the currency system to find when
  // the panel is first enabled (templates are built before content may be at hand).
  std::shared_ptr<Systems::Currency::CurrencyData> currencyData;
  std::string currencyKey;
  eng::Ref<eng::Text> currencyText;
  eng::Ref<eng::Image> currencyImage;

  double ShownCurrency() const { return shownCurrency; }
  double AnimatingCurrency() const { return animatingCurrency; }
  bool IsCounting() const { return counting; }

  // Writes the number in the currency's format.
  void OnCurrencyUpdate(double currency);
  void OnVisibleCurrencyUpdate(double currency, bool isInstant);
  void OnCurrencyUpdateFlow(double currency, const eng::Vector3& from, std::function<void()> onComplete);
  void OnReach(std::optional<double> amount);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCurrencySpent(const Systems::Currency::Events::CurrencySpentEvent& e);
  void OnIsCurrencyEnoughEvent(const Systems::Currency::Events::IsCurrencyEnoughEvent& e);
  bool Concerns(const std::string& currencyKey) const;
  void FinishCount();
  eng::Routine CurrencyUpdateRoutine(double targetCurrency);

  std::string sound;
  eng::RoutineHandle currentRoutine;
  bool counting = false;
  double shownCurrency = 0;
  double animatingCurrency = 0;
  // The record listened on while enabled (content may swap currencyData meanwhile).
  std::shared_ptr<Systems::Currency::CurrencyData> listenedData;
  int visibleToken = 0;
  int flowToken = 0;
};

}  // namespace VelkGames::UI::Currency
