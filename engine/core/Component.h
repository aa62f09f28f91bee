#pragma once
// A behaviour attached to a game object. The engine calls the hooks below; game code
// overrides the ones it needs. A component's routines stop when it is disabled or destroyed.
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;
class RoutineRunner;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool isAwake() const { return awoken_; }
  bool isDestroyed() const { return destroyed_; }

  // Lower runs first: wake order within an activation, and Update/LateUpdate/FixedUpdate order.
  virtual int executionOrder() const { return 0; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Routines run until their first suspension at once, then on the frame loop.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  RoutineRunner& routines();

  // Hooks, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  std::unique_ptr<RoutineRunner> routines_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool running_ = false;  // counted as enabled in an active hierarchy (OnEnable ran)
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  long long listIndex_ = -1;
  long long pendingIndex_ = -1;
  unsigned long long sequence_ = 0;
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
}  // namespace eng
