#pragma once
// Something that covers its loads with the loading window: it fades the window in (for
// InAndOut and InOnly) and waits until it is visible, and fades it out, leaving it active,
// (for InAndOut and OutOnly) and waits until it is hidden. Without a window both end at once.
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/flow/scenes/LoadingType.h"

namespace VelkGames::Systems::Scenes {

class LoadingWindow;

class ILoadingApperable {
 public:
  virtual ~ILoadingApperable() = default;
  virtual eng::Routine AppearLoadingWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType) = 0;
  virtual eng::Routine DisappearLoadingWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType) = 0;

  // The rules both routines follow, shared by everyone who implements them.
  static eng::Routine AppearWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType);
  static eng::Routine DisappearWindow(eng::Ref<LoadingWindow> loadingWindow, LoadingType loadingType);
};

}  // namespace VelkGames::Systems::Scenes
