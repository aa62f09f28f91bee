#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineRunner.h"

namespace eng {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? &owner_->transform() : nullptr; }

const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return owner_ && owner_->tag() == tag; }

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
  if (value) World::EnableOne(this);
  else World::DisableOne(this);
}

bool Component::isActiveAndEnabled() const { return running_; }

RoutineRunner& Component::routines() {
  if (!routines_) routines_ = std::make_unique<RoutineRunner>();
  return *routines_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // A routine started on an inactive or destroyed component would never be stopped by its
  // disable; refuse it the way an engine refuses a coroutine on an inactive object.
  if (!running_) return RoutineHandle{};
  return routines().Start(std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (routines_) routines_->Stop(handle);
}

void Component::StopAllCoroutines() {
  if (routines_) routines_->StopAll();
}

}  // namespace eng
