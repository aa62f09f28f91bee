#pragma once
// The lifecycle bookkeeping shared by every object: which components run each frame, which
// still wait for Start, and which objects wait for their end-of-frame destruction.
#include <cstddef>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Object;

class World {
 public:
  // Wakes (Awake, OnEnable) a batch of components in execution order, parents first within
  // one order. Components that went inactive or were destroyed meanwhile are skipped.
  static void Wake(std::vector<Component*>& batch);
  static void Stop(std::vector<Component*>& batch);
  static void EnableOne(Component* c);
  static void DisableOne(Component* c);

  static void QueueDestroy(Object* target);
  static void DestroyNow(Object* target);
  static void FlushDestroys();

  static void RunPendingStarts();
  static void FixedUpdateAll();
  static void UpdateAll();
  static void LateUpdateAll();

  static void Reset();
  static size_t runningCount();

 private:
  static void AddRunning(Component* c);
  static void RemoveRunning(Component* c);
  static void FlushListChanges();
  static void DestroyGameObject(GameObject* go);
  static void DestroyComponent(Component* c);
};

}  // namespace eng
