#pragma once
// An on-screen pointer that follows the finger (for screen recordings and demos), and the
// controller that drives one.
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace VelkGames::UI::Stars::Cursors {

class BaseCursor : public eng::Component {
 public:
  // Sprites for the resting and the pressed look; cursors that animate instead ignore them.
  std::string normalState;
  std::string clickState;

  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
  virtual void SetPosition(const eng::Vector3& position) = 0;
  virtual void SetState(bool isTouchDown) = 0;
  virtual void SetActivation(bool activate) = 0;
};

class BaseCursorController : public eng::Component {
 public:
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
  virtual void SetActive(bool activate) = 0;
};

}  // namespace VelkGames::UI::Stars::Cursors
