#pragma once
// The physics queries and settings, for game code. They run against the process's physics
// world (see PhysicsModule) and see every collider that is switched on, where its
// transform stands at the moment of the call.
//
// Casts report colliders they meet in front of the origin, never behind it. A cast whose
// sphere (or a ray whose origin) already overlaps a collider where it starts meets that
// collider at distance 0, with the origin as the point and the normal facing back along
// the ray. Triggers are left out unless a query asks for them. Rays and sphere casts are
// exact on spheres, capsules, boxes and convex meshes: a sphere passing 0.0005 beside a
// plate's edge misses it, one that dips 0.0005 over the edge meets it.
#include <limits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultRaycastLayers = ~Layers::Mask(Layers::IgnoreRaycast);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The nearest collider a sphere of this radius meets moving along the ray.
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every collider the sphere meets, nearest first.
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                               int layerMask = DefaultRaycastLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every collider that touches or lies inside the sphere.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  // The layer collision matrix: which layers may meet in body sweeps and trigger overlaps.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Bodies are kinematic and do not fall; gravity is kept for those who draw with it.
  static Vector3 gravity();
  static void setGravity(const Vector3& gravity);

  // Colliders follow their moved transforms now (queries do this themselves).
  static void SyncTransforms();
  // Changes whenever a query could answer differently than before: something in the physics
  // world changed (a collider joined, left, moved or changed shape, trigger flag or body; a
  // body came or went) or an object changed layer. Colliders are synced first. While it
  // stays the same, a query asked again gives the same answer.
  static unsigned long long SceneVersion();
};

}  // namespace eng
