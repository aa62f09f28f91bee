#pragma once
// Where touches become game events. It listens to the touch layer's finger reports, lets
// them through only from a level's load to its unload and, for downs and taps, only off the
// user interface, and republishes them as pointer and pan events. The first accepted
// finger-down of each loaded level starts the game.
#include <vector>

#include "engine/input/Finger.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Input {

class InputSystem final : public BaseSystem<InputSystem> {
 public:
  bool IsEnabled() const { return canGetInput; }

  void Initialize() override;
  void DeInitialize() override;
  // A system destroyed at shutdown is not de-initialized; nothing may call it afterwards.
  ~InputSystem() override { RemoveHandlers(); }

 protected:
  // Hooks the touch layer into the running engine if nothing has yet.
  void Start() override;

 private:
  void PointerDown(const eng::Finger& finger);
  void PointerUp(const eng::Finger& finger);
  void PointerClick(const eng::Finger& finger);
  void DragExecuting(const eng::Finger& finger);
  void DragStart(const eng::Finger& finger);
  void DragEnd(const eng::Finger& finger);
  void FirstInputCheck();
  void RemoveHandlers();
  void OnLevelLoaded(const Levels::Events::LevelLoadedEvent& e);
  void OnLevelUnloaded(const Levels::Events::LevelUnloadedEvent& e);

  bool isFirstInputGiven = false;
  bool canGetInput = false;
  bool dragActive = false;
  std::vector<int> touchSubscriptions;
};

}  // namespace VelkGames::Systems::Input
