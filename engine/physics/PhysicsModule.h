#pragma once
// Owns the process's physics world and drives it from the engine's fixed steps: after the
// components' FixedUpdate, bodies make their moves, colliders follow their transforms and
// the step's trigger enters and exits are sent. Colliders and queries work without it
// installed; only the steps (moves and triggers) need it.
#include <memory>

namespace eng {

class Engine;
class PhysicsWorld;

class PhysicsModule {
 public:
  // Hooks the world into this engine's fixed steps (once per engine; installing on a new
  // engine moves it there).
  static PhysicsModule& Install(Engine& engine);
  static void Uninstall();
  static bool isInstalled();
  static PhysicsModule& Get();

  PhysicsWorld& world() { return *world_; }

  ~PhysicsModule();

 private:
  PhysicsModule();

  std::unique_ptr<PhysicsWorld> world_;
  std::weak_ptr<int> hookAlive_;  // expires with the engine's hook list
  Engine* engine_ = nullptr;
  int hookToken_ = 0;
};

}  // namespace eng
