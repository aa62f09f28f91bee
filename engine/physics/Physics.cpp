/*
 * Forwards the static calls of game code to the process's single physics world, adding almost no
 * logic of its own. Queries, the layer matrix and gravity all go through World(), so settings made
 * here are the ones the next step or query reads. SceneVersion is the exception: it syncs first,
 * then joins the world's version with that of the objects' layers.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
// The module is built on the first call, so queries and settings work before it is installed on an
// engine.
PhysicsWorld& World() { return PhysicsModule::Get().world(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // A ray is a sphere of radius 0, so both casts share one path; a bad ray is therefore logged
  // under the name SphereCast.
  return World().SphereCast(ray, 0, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return World().SphereCastAll(ray, 0, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  return World().SphereCast(ray, radius, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
  return World().SphereCastAll(ray, radius, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return World().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World().layerMatrix().Ignore(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return World().layerMatrix().IsIgnored(layerA, layerB);
}

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::setGravity(const Vector3& gravity) { World().setGravity(gravity); }

void Physics::SyncTransforms() { World().SyncTransforms(); }

unsigned long long Physics::SceneVersion() {
  PhysicsWorld& world = World();
  // A moved transform reaches contentVersion only when its collider is synced, so reading the
  // version first would miss the move.
  world.SyncTransforms();
  // Both only grow, so their sum stays the same exactly while neither changes.
  return world.contentVersion() + GameObject::layerVersion();
}

}  // namespace eng
