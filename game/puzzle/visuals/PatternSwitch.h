#pragma once
// Shows a board's colour-blind patterns while the player's switch is on and hides them while
// it is off, checked every frame, so flipping the switch in the settings pop-up changes the
// board in play at once. Without the switch's system (tools, benchmarks) they stay as last
// shown: hidden, unless Show says otherwise.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/graphics/MeshRenderer.h"

namespace VelkGames::Tavron::Board {

class PatternSwitch : public eng::Component {
 public:
  void Add(eng::MeshRenderer* renderer);
  // Shows or hides every pattern now.
  void Show(bool on);
  bool shown() const { return shown_; }

  void Start() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();

  std::vector<eng::Ref<eng::MeshRenderer>> renderers_;
  bool shown_ = false;
};

}  // namespace VelkGames::Tavron::Board
