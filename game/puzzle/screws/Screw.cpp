/*
 * Runs a screw's side of a move: its link to a hole, its lift, lowering and rope-strain tweens,
 * and the pairing with a roped partner. The hole keeps its own link to the screw, so both sides
 * have to change together. The lift, lowering and strain each first stop whatever runs under this
 * screw's id, then play one sequence under that id. Both ways back to the hole, plain or after a
 * strain, send ScrewReturnSlotEvent and then lower the body.
 */
#include "game/puzzle/screws/Screw.h"

#include "engine/animation/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/puzzle/elements/Rope.h"
#include "game/puzzle/screws/ScrewEvents.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Screws {

namespace {

// A colour change of a rope's line, tied to the line's life.
eng::Tween LineColourTo(eng::LineRenderer* line, const eng::Color& colour, float duration) {
  // The lambdas hold a Ref instead of the raw pointer, so a line destroyed in mid-tween is noticed
  // rather than read.
  eng::Ref<eng::LineRenderer> alive(line);
  return eng::Tweens::To<eng::Color>([alive] { return alive ? alive->startColor() : eng::Color::White(); },
                                     [alive](eng::Color c) {
                                       if (alive) alive->setColor(c);
                                     },
                                     colour, duration)
      .SetLink([alive] { return static_cast<bool>(alive); });
}

}  // namespace

// Null has two causes: no partner, or a partner that sits in no hole at the moment.
Screws::Slot* Screw::ConnectedSlot() const { return connectedScrew ? connectedScrew->Slot() : nullptr; }

eng::Transform* Screw::RotateTransform() const { return rotateParent ? &rotateParent->transform() : nullptr; }
eng::Transform* Screw::MeshTransform() const { return meshParent ? &meshParent->transform() : nullptr; }

// Sets only the screw's side of the link; the hole sets its own before calling this. The former
// hole is not told, so a move calls RemoveFromSlot first.
void Screw::SetToSlot(Screws::Slot* target) {
  slot = target;
  transform()->SetParent(target->transform(), true);
}

void Screw::RemoveFromSlot() {
  // The hole drops its link at once, but its callbacks wait for the end of the frame.
  if (Screws::Slot* current = slot.get()) current->RemoveScrew();
  slot.reset();
}

void Screw::StopAnimations() { eng::Tweens::Kill(this, true); }

// Without both a body and a tilt parent nothing plays and no ScrewUpEvent goes out.
void Screw::UpAnimation() {
  StopAnimations();
  eng::Transform* body = MeshTransform();
  eng::Transform* tilt = RotateTransform();
  if (!body || !tilt) return;
  eng::Sequence lift = eng::Tweens::Sequence();
  lift.SetId(this);
  lift.Append(eng::DOLocalMoveZ(*body, LIFT_HEIGHT, ANIMATION_DURATION));
  // Join runs the tilt and the spin alongside the rise, so all three end together after
  // ANIMATION_DURATION.
  lift.Join(eng::DOLocalRotate(*tilt, {LIFT_TILT_DEGREES, 0, 0}, ANIMATION_DURATION, eng::RotateMode::Fast)
                .SetEase(eng::Ease::InCubic));
  lift.Join(eng::DOLocalRotate(*body, {0, 0, SPIN_DEGREES}, ANIMATION_DURATION, eng::RotateMode::LocalAxisAdd));
  lift.Play();
  ScrewUpEvent::Create();
}

void Screw::DownAnimation() {
  StopAnimations();
  eng::Transform* body = MeshTransform();
  eng::Transform* tilt = RotateTransform();
  if (!body || !tilt) return;
  eng::Sequence lower = eng::Tweens::Sequence();
  lower.SetId(this);
  lower.Append(eng::DOLocalMoveZ(*body, 0, ANIMATION_DURATION));
  lower.Join(eng::DOLocalRotate(*tilt, {0, 0, 0}, ANIMATION_DURATION, eng::RotateMode::Fast)
                 .SetEase(eng::Ease::OutCubic));
  // The spin is relative, so the negative angle turns back the two turns of the lift.
  lower.Join(eng::DOLocalRotate(*body, {0, 0, -SPIN_DEGREES}, ANIMATION_DURATION, eng::RotateMode::LocalAxisAdd));
  lower.Play();
}

void Screw::ReturnToSlot() {
  ScrewReturnSlotEvent::Create(this);
  DownAnimation();
}

bool Screw::CheckInsideRange(const eng::Vector3& position) const {
  if (!connectedScrew) return true;  // an untied screw goes anywhere
  const Screws::Slot* anchor = ConnectedSlot();
  const eng::Vector3 from = anchor ? anchor->transform()->position() : connectedScrew->transform()->position();
  // Strictly less: with a rope of 3, a hole exactly 3 away is refused.
  return glm::distance(position, from) < connectedDistance;
}

void Screw::RopeBackAnimation(Screws::Slot* targetSlot) {
  StopAnimations();
  eng::Transform* body = MeshTransform();
  Screws::Slot* anchor = ConnectedSlot();
  if (!body || !anchor || !targetSlot) {
    ReturnToSlot();  // nothing to strain against: just go back down
    return;
  }
  const eng::Vector3 anchorPosition = anchor->transform()->position();
  const eng::Vector3 towardsTarget = targetSlot->transform()->position() - anchorPosition;
  const float distance = glm::length(towardsTarget);
  // A target on top of the anchor gives no direction; zero avoids dividing by zero and makes the
  // anchor itself the strain point.
  const eng::Vector3 direction = distance > 0.00001f ? towardsTarget / distance : eng::Vector3(0);
  const eng::Vector3 rest = body->position();
  eng::LineRenderer* ownLine = ropeLineRenderer.get();
  eng::LineRenderer* partnerLine = connectedScrew ? connectedScrew->ropeLineRenderer.get() : nullptr;

  eng::Sequence strain = eng::Tweens::Sequence();
  strain.SetId(this);
  // Out along the board to the rope's reach, at the body's own depth: aimed at the holes'
  // depth it would dive behind the plates while the rope holds it.
  eng::Vector3 reach = anchorPosition + direction * connectedDistance;
  reach.z = rest.z;
  strain.Append(eng::DOMove(*body, reach, ROPE_STRAIN_DURATION));
  if (ownLine) strain.Join(LineColourTo(ownLine, eng::Color::Red(), ROPE_STRAIN_DURATION));
  if (partnerLine) strain.Join(LineColourTo(partnerLine, eng::Color::Red(), ROPE_STRAIN_DURATION));
  strain.Append(eng::DOMove(*body, rest, ROPE_RELAX_DURATION));
  if (ownLine) strain.Join(LineColourTo(ownLine, eng::Color::White(), ROPE_RELAX_DURATION));
  if (partnerLine) strain.Join(LineColourTo(partnerLine, eng::Color::White(), ROPE_RELAX_DURATION));
  eng::Ref<Screw> self(this);
  // The Ref lets the callback do nothing if the screw was destroyed during the strain.
  strain.AppendCallback([self] {
    if (!self) return;
    ScrewReturnSlotEvent::Create(self.get());
    self->DownAnimation();
  });
  strain.Play();
}

void Screw::SetConnectAnother() {
  Screw* partner = connectedScrew.get();
  if (!partner) return;
  // The link and the length are copied to the partner, so CheckInsideRange gives the same limit
  // whichever of the two is moved.
  partner->connectedScrew = this;
  partner->connectedDistance = connectedDistance;
  if (ropeLineRenderer) ropeLineRenderer->gameObject()->SetActive(true);
  if (partner->ropeLineRenderer) partner->ropeLineRenderer->gameObject()->SetActive(false);
  if (rope && partner->rope) rope->endPointTransform = partner->rope->gameObject();
}

}  // namespace VelkGames::Tavron::Screws
