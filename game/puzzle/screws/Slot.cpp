#include "game/puzzle/screws/Slot.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/ScrewEvents.h"

namespace VelkGames::Tavron::Screws {

void SlotCallbacks::Invoke() const {
  const std::vector<std::function<void()>> snapshot = callbacks_;
  for (const auto& callback : snapshot) callback();
}

void Slot::block(Blocks::Block* owner) { block_ = owner; }

void Slot::Awake() {
  Screws::Screw* authored = defaultScrew.get();
  if (authored && authored->gameObject()->activeInHierarchy()) {
    screw = authored;
    authored->SetToSlot(this);
  }
  // The availability probe runs along the hole's forward axis, which must be the board's.
  transform()->setRotation(eng::QuaternionIdentity());
}

void Slot::FixedUpdate() {
  isAvailable = IsAvailableThisStep();
  ShowUnavailableSign(!isAvailable);
}

bool Slot::GetIsAvailable() const {
  if (HasScrew()) return false;
  // A pinned block's empty hole can always take a screw back.
  if (block_) return true;
  return !BlockLiesAcross();
}

// A board at rest costs no casts: only a change in the physics scene, in which objects are
// blocks, or in the hole's own place can change what the probe meets.
bool Slot::IsAvailableThisStep() {
  if (HasScrew()) return false;
  if (block_) return true;
  const ProbeStamp now{eng::Physics::SceneVersion(), Blocks::Block::Generation(), transform()->version()};
  if (now != probedIn_) {
    probeMetBlock_ = BlockLiesAcross();
    probedIn_ = now;
  }
  return !probeMetBlock_;
}

bool Slot::BlockLiesAcross() const {
  const eng::Transform& self = *transform();
  const eng::Vector3 forward = self.forward();
  const eng::Ray probe(self.position() + forward, -forward);
  const auto hits = eng::Physics::SphereCastAll(probe, BLOCK_PROBE_RADIUS, eng::Physics::Infinity,
                                                eng::Physics::DefaultRaycastLayers);
  for (const eng::RaycastHit& hit : hits)
    if (hit.rigidbody && hit.rigidbody->GetComponent<Blocks::Block>()) return true;
  return false;
}

void Slot::SetScrew(Screws::Screw* incoming) {
  if (!incoming) return;
  screw = incoming;
  incoming->SetToSlot(this);
  // The body keeps its lifted offset; lowering brings it down into the hole.
  incoming->transform()->setPosition(transform()->position());
  incoming->DownAnimation();
  ScrewSetToSlotEvent::Create(this, incoming);
}

void Slot::TakeScrewBack(Screws::Screw* returning) {
  if (!returning) return;
  screw = returning;
  returning->SetToSlot(this);
  returning->transform()->setPosition(transform()->position());
  returning->DownAnimation();
  ScrewReturnSlotEvent::Create(returning);
}

Screws::Screw* Slot::GetScrew() {
  if (Screws::Screw* held = screw.get()) held->UpAnimation();
  return screw.get();
}

void Slot::RemoveScrew() {
  screw.reset();
  StartCoroutine(NotifyRemovalAtEndOfFrame());
}

eng::Routine Slot::NotifyRemovalAtEndOfFrame() {
  co_await eng::EndOfFrame{};
  OnScrewRemoved.Invoke();
  ScrewRemovedEvent::Create();
}

void Slot::ActivateScrew() {
  if (defaultScrew) defaultScrew->gameObject()->SetActive(true);
}

void Slot::DeactivateScrew() {
  if (defaultScrew) defaultScrew->gameObject()->SetActive(false);
}

void Slot::ShowUnavailableSign(bool show) {
  if (eng::GameObject* sign = unavailableSign.get()) sign->SetActive(show);
}

}  // namespace VelkGames::Tavron::Screws
