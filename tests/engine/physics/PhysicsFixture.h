#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// A plate's outline: a rectangle with cut corners (an octagon), extruded along z. `size` is
// its full width, height and thickness; corners are cut by `chamfer`.
inline std::vector<eng::Vector3> PlateVertices(const eng::Vector3& size, float chamfer) {
  const float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
  const float c = std::min({chamfer, hx, hy});
  const eng::Vector2 outline[] = {{-hx + c, -hy}, {hx - c, -hy}, {hx, -hy + c}, {hx, hy - c},
                                  {hx - c, hy},   {-hx + c, hy}, {-hx, hy - c}, {-hx, -hy + c}};
  std::vector<eng::Vector3> vertices;
  for (float z : {-hz, hz})
    for (const eng::Vector2& p : outline) vertices.emplace_back(p.x, p.y, z);
  return vertices;
}

// An engine whose frames are one fixed step each, with the physics module installed. The
// board convention: plates lie in the x-y plane at small negative z, +z points into the board.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    eng::PhysicsModule::Install(engine);
    engine.Frame();  // the clock's first frame has no time in it; from here on each frame is one step
  }
  ~PhysicsTest() override { eng::PhysicsModule::Get().world().layerMatrix().Reset(); }

  eng::BoxCollider* Box(const std::string& name, const eng::Vector3& position, const eng::Vector3& size,
                        int layer = eng::Layers::Default, eng::Transform* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->setLayer(layer);
    go->transform().setPosition(position);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->setSize(size);
    return box;
  }

  eng::SphereCollider* Ball(const std::string& name, const eng::Vector3& position, float radius,
                            int layer = eng::Layers::Default) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->setLayer(layer);
    go->transform().setPosition(position);
    auto* sphere = go->AddComponent<eng::SphereCollider>();
    sphere->setRadius(radius);
    return sphere;
  }

  // A plate as a convex mesh (see PlateVertices).
  eng::MeshCollider* Plate(const std::string& name, const eng::Vector3& center, const eng::Vector3& size,
                           float chamfer = 0.1f, eng::Transform* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().setPosition(center);
    auto* mesh = go->AddComponent<eng::MeshCollider>();
    mesh->SetConvexVertices(PlateVertices(size, chamfer));
    return mesh;
  }

  // A kinematic block: the body on the root, its plate collider on a child.
  eng::Rigidbody* Block(const std::string& name, const eng::Vector3& center, const eng::Vector3& size) {
    eng::GameObject* root = eng::GameObject::Create(name);
    root->transform().setPosition(center);
    auto* body = root->AddComponent<eng::Rigidbody>();
    Plate(name + "-mesh", center, size, 0.1f, &root->transform());
    return body;
  }

  eng::PhysicsWorld& world() { return eng::PhysicsModule::Get().world(); }

  eng::HeadlessBackend backend{0.02};  // one fixed step per frame
  eng::Engine engine{backend};
};

// Casting from in front of the board into it (+z), the way a tap does.
inline eng::Ray IntoBoard(float x, float y, float z = -5.0f) { return eng::Ray({x, y, z}, eng::kForward); }
