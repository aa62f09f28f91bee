#pragma once
// The face data of a box or hull, which the exact sphere casts read (every face's plane and
// its loop of corners). Bullet's own build of it also searches for the largest box inside
// the shape, for contact clipping that this engine never runs; for a flat plate that search
// is nearly all the cost of building the shape. This build gives the same corners, faces and
// planes, in the same order, and settles for a smaller inside box that is still inside.
//
// Where Bullet would weld faces that are nearly, not quite, in one plane, its own build runs.
class btPolyhedralConvexShape;

namespace eng::detail {

void InitializeFaceData(btPolyhedralConvexShape& shape);

}  // namespace eng::detail
