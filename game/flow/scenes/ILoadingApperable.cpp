#include "game/flow/scenes/ILoadingApperable.h"

#include "game/flow/scenes/LoadingWindow.h"

namespace VelkGames::Systems::Scenes {

// Both waits also end when the window's sequence could not run or was cut short (its
// object inactive or deactivated), so a load never hangs on a window that cannot fade.

eng::Routine ILoadingApperable::AppearWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType) {
  if (!loadingWindow || !FadesIn(loadingType)) co_return;
  loadingWindow->Appear(std::nullopt, std::nullopt);
  co_await eng::Until{[loadingWindow] {
    return !loadingWindow || loadingWindow->IsVisible() || !loadingWindow->IsAppearing();
  }};
}

eng::Routine ILoadingApperable::DisappearWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType) {
  if (!loadingWindow || !FadesOut(loadingType)) co_return;
  loadingWindow->Disappear(std::nullopt, std::nullopt, false);
  co_await eng::Until{[loadingWindow] {
    return !loadingWindow || !loadingWindow->IsVisible() || !loadingWindow->IsDisappearing();
  }};
}

}  // namespace VelkGames::Systems::Scenes
