#include "game/puzzle/blocks/OutDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/puzzle/blocks/Block.h"

namespace VelkGames::Tavron::Blocks {

void OutDetector::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::Rigidbody* body = other->attachedRigidbody();
  Block* block = body ? body->GetComponent<Block>() : nullptr;
  // A block reaching a corner enters two exits in one step, and a plate made of several
  // colliders enters with each of them; it leaves only once.
  if (!block || !block->gameObject()->activeInHierarchy()) return;
  block->SetOut();
}

}  // namespace VelkGames::Tavron::Blocks
