/*
 * Moves the screw head's pivot along its local z until it lies at the depth of the hole the screw
 * is in. With no screw, pivot or slot it leaves everything as it was.
 */
#include "game/puzzle/visuals/ScrewSeat.h"

#include "engine/core/GameObject.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Board {

void ScrewSeat::Seat() {
  auto* screw = GetComponent<Screws::Screw>();
  eng::GameObject* tilt = screw ? screw->rotateParent.get() : nullptr;
  const Screws::Slot* slot = screw ? screw->Slot() : nullptr;
  if (!tilt || !slot) return;
  float face = slot->transform()->position().z;
  // A hole in a pinned plate shows as a ring on the plate's face.
  if (slot->block())
    if (const eng::GameObject* ring = slot->HoleSelf()) face = ring->transform().position().z;
  eng::Vector3 local = tilt->transform().localPosition();
  // The world depth is turned into this object's space because the pivot is placed by its local z.
  const float wanted = transform()->InverseTransformPoint(eng::Vector3(transform()->position().x,
                                                                       transform()->position().y, face)).z;
  if (local.z == wanted) return;
  local.z = wanted;
  tilt->transform().setLocalPosition(local);
}

}  // namespace VelkGames::Tavron::Board
