#include "engine/physics/PhysicsModule.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

PhysicsModule::PhysicsModule() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsModule::~PhysicsModule() = default;

PhysicsModule& PhysicsModule::Get() {
  static PhysicsModule module;
  return module;
}

PhysicsModule& PhysicsModule::Install(Engine& engine) {
  PhysicsModule& module = Get();
  if (isInstalled() && module.engine_ == &engine) return module;
  Uninstall();
  // The hook holds the token alive; when the engine goes, its hooks go and the module
  // knows it is no longer installed.
  auto alive = std::make_shared<int>(0);
  module.hookToken_ = engine.AddFixedStepHook([alive] { Get().world().Step(); });
  module.hookAlive_ = alive;
  module.engine_ = &engine;
  return module;
}

void PhysicsModule::Uninstall() {
  PhysicsModule& module = Get();
  if (isInstalled()) module.engine_->RemoveHook(module.hookToken_);
  module.hookAlive_.reset();
  module.engine_ = nullptr;
  module.hookToken_ = 0;
}

bool PhysicsModule::isInstalled() { return !Get().hookAlive_.expired(); }

}  // namespace eng
