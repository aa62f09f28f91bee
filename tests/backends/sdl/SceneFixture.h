#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "backends/headless/HeadlessBackend.h"
#include "backends/sdl/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

// A 200x200 screen, an engine on the headless clock and helpers to put things in view.
class SceneTest : public ::testing::Test {
 protected:
  static constexpr float kSize = 200;

  SceneTest() { eng::Screen::SetSize(200, 200); }

  // Looks along +z from z = -10; orthographic cameras show 10 units top to bottom.
  eng::Camera* MakeCamera(bool orthographic = false) {
    eng::GameObject* go = eng::GameObject::Create("camera");
    go->setTag(eng::Camera::kMainCameraTag);
    go->transform().setPosition(eng::Vector3(0, 0, -10));
    auto* camera = go->AddComponent<eng::Camera>();
    camera->setOrthographic(orthographic);
    camera->setOrthographicSize(5);
    return camera;
  }

  eng::MeshRenderer* MakeDisc(const eng::Vector3& at, const eng::Color& color, float radius = 1) {
    eng::GameObject* go = eng::GameObject::Create("disc");
    go->transform().setPosition(at);
    return go->AddComponent<eng::MeshRenderer>(
        std::make_shared<const eng::Mesh>(eng::MeshBuilder::Disc(radius, 16, eng::Color::White())), color);
  }

  eng::HeadlessBackend backend;
  eng::Engine engine{backend};
  eng::sdl::DrawList list;
};

inline bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The colour of each triangle in the order it is drawn.
inline std::vector<SDL_Color> TriangleColors(const eng::sdl::DrawList& list) {
  std::vector<SDL_Color> out;
  for (const auto& batch : list.batches())
    for (int i = 0; i < batch.indexCount; i += 3)
      out.push_back(list.vertices()[size_t(batch.firstVertex + list.indices()[size_t(batch.firstIndex + i)])].color);
  return out;
}

// Pixel-space bounds of every vertex of the given colour (alpha ignored).
struct Bounds {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  bool empty() const { return minX > maxX; }
};
inline Bounds BoundsOf(const eng::sdl::DrawList& list, SDL_Color color, bool solidOnly = true) {
  Bounds b;
  for (const SDL_Vertex& v : list.vertices()) {
    if (v.color.r != color.r || v.color.g != color.g || v.color.b != color.b) continue;
    if (solidOnly && v.color.a == 0) continue;
    b.minX = std::min(b.minX, v.position.x);
    b.maxX = std::max(b.maxX, v.position.x);
    b.minY = std::min(b.minY, v.position.y);
    b.maxY = std::max(b.maxY, v.position.y);
  }
  return b;
}
