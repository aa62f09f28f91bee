#pragma once
// Exact answers for the casts games make most, a sphere (or a ray, radius 0) moving onto a
// sphere, a capsule, a box or a hull, without iterating. Where the cast sphere's centre first comes
// within `radius` of the target is where it touches: for a polyhedron, on the face planes
// pushed out by the radius, on the round parts around its edges, or on the balls round
// its corners. Bullet's general sweep stops up to 0.001 short of a surface and meets an
// edge it passes 0.001 away; these do neither.
//
// Both expect a start clear of the target (the caster settles overlaps at the start first).
#include <LinearMath/btTransform.h>

class btConvexPolyhedron;

namespace eng::detail {

struct SweepContact;

// from: the cast sphere's centre at the start; motion: where it goes over the whole cast;
// both in world space. On a hit, contact holds the fraction of the motion (0..1), the point
// on the target and the target's normal there.
bool CastSphereOntoSphere(const btVector3& centre, float targetRadius, const btVector3& from, const btVector3& motion,
                          float radius, SweepContact& contact);
// A capsule: the segment a-b (world space) padded by targetRadius.
bool CastSphereOntoCapsule(const btVector3& a, const btVector3& b, float targetRadius, const btVector3& from,
                           const btVector3& motion, float radius, SweepContact& contact);
bool CastSphereOntoPolyhedron(const btConvexPolyhedron& shape, const btTransform& pose, const btVector3& from,
                              const btVector3& motion, float radius, SweepContact& contact);

// Whether the shape's faces close it all round (a flat hull has only its two sides).
bool IsSolidPolyhedron(const btConvexPolyhedron* shape);

}  // namespace eng::detail
