#pragma once
// The pool controller of the won level's effect. The engine has no particle component, so
// an effect is the object its template builds (whatever it draws with) and is pooled as such.
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/app/pools/BaseInGamePoolController.h"

namespace VelkGames::Systems::GamePlayPools {

class WinFXPoolController final : public BaseInGamePoolController<eng::GameObject> {
 public:
  // The effect's template, set by the scene.
  eng::Prefab winFXTemplate;

  eng::GameObject* SetWinFx(const eng::Vector3& position, const eng::Quaternion& rotation) {
    return Spawn(winFXTemplate, position, rotation);
  }

 protected:
  void Initialize() override { BaseInGamePoolController::Initialize(); }
  void DeInitialize() override { BaseInGamePoolController::DeInitialize(); }
};

}  // namespace VelkGames::Systems::GamePlayPools
