#pragma once
// Moves a cursor with the primary pointer and presses it while that pointer is down. The
// controller switches its own object off when it wakes, so the cursor shows only where a
// set-up (a recording session, say) switches it on again.
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Finger.h"
#include "game/ui/screens/widgets/BaseCursor.h"

namespace VelkGames::UI::Stars::Cursors {

class FingerCursorController : public BaseCursorController {
 public:
  void Initialize() override;
  void DeInitialize() override;
  void SetActive(bool activate) override;
  // Switches the cursor's object on or off.
  void Editor_OpenOrCloseFingerCursor();

  BaseCursor* Cursor() const { return cursor.get(); }
  const eng::Vector2& Size() const { return size; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnFingerDown(const eng::Finger& finger);
  void OnFingerUp(const eng::Finger& finger);
  eng::Vector2 ToViewport(const eng::Vector2& screenPosition) const;

  eng::Ref<BaseCursor> cursor;
  eng::Vector2 size{0};

  // The finger that counts as the primary pointer, the last place it was seen, and what it
  // did since the last frame.
  std::optional<int> primaryFinger;
  eng::Vector2 pointerPosition{0};
  bool wentDown = false;
  bool wentUp = false;
  int downToken = 0;
  int moveToken = 0;
  int upToken = 0;
};

}  // namespace VelkGames::UI::Stars::Cursors
