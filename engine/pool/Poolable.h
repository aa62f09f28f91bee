#pragma once
// A component that wants to know when the object pool hands its object out or takes it
// back: reset its state in OnSpawn, stop what it runs in OnDespawn. Implement it beside
// deriving from Component.
namespace eng {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // After the instance is placed and active.
  virtual void OnSpawn() = 0;
  // While the instance is still active, before it is put away.
  virtual void OnDespawn() = 0;
};

}  // namespace eng
