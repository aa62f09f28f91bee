#pragma once
#include <gtest/gtest.h>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

// A portrait phone screen and an engine on the headless clock.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() { eng::Screen::SetSize(1080, 1920); }

  eng::Camera* MakeCamera(const eng::Vector3& position, const eng::Quaternion& rotation, bool orthographic,
                          const char* tag = "MainCamera") {
    eng::GameObject* go = eng::GameObject::Create("camera");
    go->setTag(tag);
    go->transform().SetPositionAndRotation(position, rotation);
    auto* camera = go->AddComponent<eng::Camera>();
    camera->setOrthographic(orthographic);
    return camera;
  }

  eng::HeadlessBackend backend;
  eng::Engine engine{backend};
};

// Distance from a point to the line of a ray.
inline float DistanceToRay(const eng::Ray& ray, const eng::Vector3& p) {
  const eng::Vector3 along = ray.direction * glm::dot(p - ray.origin, ray.direction);
  return glm::length(p - ray.origin - along);
}
