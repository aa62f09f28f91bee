#include "game/puzzle/blocks/Block.h"

#include <cmath>

#include "engine/animation/TransformTweens.h"
#include "engine/base/Time.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/puzzle/blocks/BlockOutEvent.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Blocks {

void BlockOutEvent::Create(Blocks::Block* block) {
  auto made = std::make_shared<BlockOutEvent>();
  made->block_ = block;
  made->Send();
}

namespace {
unsigned long long g_blockGeneration = 0;
}  // namespace

Block::Block() { ++g_blockGeneration; }
Block::~Block() { ++g_blockGeneration; }
unsigned long long Block::Generation() { return g_blockGeneration; }

eng::Rigidbody* Block::rbody() {
  if (!_rbody) _rbody = GetComponent<eng::Rigidbody>();
  return _rbody.get();
}

eng::Vector3 Block::Direction() const {
  return directionParent ? directionParent->transform().forward() : transform()->forward();
}

std::vector<Screws::Slot*> Block::Slots() const {
  std::vector<Screws::Slot*> held;
  if (slots)
    for (const auto& slot : *slots)
      if (slot) held.push_back(slot.get());
  return held;
}

void Block::Awake() {
  TakeSlots();
  // The plate's colliders are built from the same outline as its visual (see BoardBuilder),
  // so there is no collision mesh to hand over here.
  MeasureCheckDistance();
}

void Block::TakeSlots() {
  eng::GameObject* parent = slotsParent ? slotsParent.get() : gameObject();
  std::vector<eng::Ref<Screws::Slot>> taken;
  eng::Ref<Block> self(this);
  for (Screws::Slot* slot : parent->GetComponentsInChildren<Screws::Slot>(false)) {
    slot->block(this);
    slot->OnScrewRemoved.Add([self] {
      if (self) self->OnScrewRemoved();
    });
    taken.emplace_back(slot);
  }
  slots = std::move(taken);
}

void Block::MeasureCheckDistance() {
  const Board::BoardVisual* mesh = meshFilter.get();
  if (!mesh || mesh->outline.empty()) return;
  const std::vector<eng::Vector3> corners = mesh->WorldOutline();
  eng::Bounds bounds(corners.front(), eng::Vector3(0));
  for (const eng::Vector3& corner : corners) bounds.Encapsulate(corner);
  const eng::Vector3 halfDepth(0, 0, mesh->thickness / 2);
  bounds.Encapsulate(bounds.min() - halfDepth);
  bounds.Encapsulate(bounds.max() + halfDepth);
  float t = 0;
  if (bounds.IntersectRay(eng::Ray(transform()->position(), Direction()), t))
    checkDistance = std::fabs(t) + checkDistanceOffset;
}

void Block::OnScrewRemoved() {
  if (moving || !slots) return;
  for (const auto& slot : *slots)
    if (slot && slot->HasScrew()) return;
  ReleaseSlots();
  moving = true;
}

void Block::ReleaseSlots() {
  eng::Transform* boardParent = transform()->parent();
  for (const auto& ref : *slots) {
    Screws::Slot* slot = ref.get();
    if (!slot) continue;
    // The hole stays on the board; only its plate visual leaves with the block.
    slot->transform()->SetParent(boardParent, true);
    if (eng::GameObject* visual = slot->HoleSelf()) visual->transform().SetParent(transform(), true);
    slot->block(nullptr);
    slot->OnScrewRemoved.Clear();
  }
  slots.reset();
}

void Block::FixedUpdate() {
  if (!moving) return;
  if (SweepTest(true)) return;  // the approach move carries it up to the obstacle
  eng::Rigidbody* body = rbody();
  if (!body) return;
  body->MovePosition(body->position() + Direction() * (eng::Time::fixedDeltaTime() * speed));
}

bool Block::SweepTest(bool setPoint) {
  eng::Tweens::Kill(transform(), false);
  paused = false;
  waitingOn.reset();
  eng::Rigidbody* body = rbody();
  if (!body) return paused;
  body->SweepTestAll(Direction(), checkDistance, hits_);
  if (hits_.empty()) return paused;
  // The nearest hit decides. Hits the sweep measures as near as that (its pieces touching a
  // screw and a plate at once) are all the nearest: one of them ahead stops the block, so
  // that the block never slides through a screw it touches because of the rounding of the
  // distances.
  const float nearest = hits_.front().distance;
  for (const eng::RaycastHit& hit : hits_) {
    if (hit.distance > nearest + EQUALLY_NEAR) break;
    if (!CountsAsObstacleAhead(hit)) continue;
    paused = true;
    waitingOn = hit.rigidbody->GetComponent<Block>();
    if (setPoint) ApproachObstacle(hit);
    break;
  }
  return paused;
}

bool Block::CountsAsObstacleAhead(const eng::RaycastHit& hit) const {
  if (!hit.rigidbody || !hit.rigidbody->GetComponent<IObstacle>()) return false;
  const eng::Vector3 toHit = hit.point - transform()->position();
  if (glm::length(toHit) <= 0.00001f) return false;
  // A touch level with the block's position (the inner face of a C's spine, the top of an
  // L's row when the box's middle falls on it, met where the block starts against it) lets
  // it pass like one behind it, whatever the float noise of the hit point: boards rely on a
  // plate that starts against another at such a face sliding on.
  return glm::dot(Direction(), toHit) > LEVEL;
}

void Block::ApproachObstacle(const eng::RaycastHit& hit) {
  const float travel = hit.distance - touchOffset;
  // A block backs away from what it finds too near, except from a block that waits on it in
  // turn: two blocks that meet at a slant, each in the other's way, would otherwise shove
  // each other back along their ways, a little each step, as far as the frames let them.
  if (travel < 0) {
    const Block* other = waitingOn.get();
    if (other && other->Moving() && other->waitingOn.get() == this) return;
  }
  const eng::Vector3 stop = transform()->position() + Direction() * travel;
  eng::DOMove(*transform(), stop, speed).SetSpeedBased().SetEase(eng::Ease::Linear).SetId(transform());
}

void Block::SetOut() {
  gameObject()->SetActive(false);
  BlockOutEvent::Create(this);
}

bool Block::HasAvailableSlot() const {
  if (!slots) return false;
  for (const auto& slot : *slots)
    if (slot && !slot->HasScrew()) return true;
  return false;
}

void Block::OnDisable() { moving = false; }

}  // namespace VelkGames::Tavron::Blocks
