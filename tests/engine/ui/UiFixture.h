#pragma once
#include <gtest/gtest.h>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A 1080x1920 portrait screen, an engine, and builders for canvases and panels. Canvases
// made here have a scale of 1, so one canvas unit is one pixel and positions read plainly.
class UiTest : public ::testing::Test {
 protected:
  UiTest() { eng::Screen::SetSize(1080, 1920); }

  eng::Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
    eng::GameObject* go = eng::GameObject::Create(name);
    auto* canvas = go->AddComponent<eng::Canvas>();
    canvas->setSortingOrder(sortingOrder);
    return canvas;
  }

  // A rectangle of `size` whose centre sits `offset` from its parent's centre.
  eng::RectTransform* MakePanel(const char* name, eng::Component* parent, eng::Vector2 offset, eng::Vector2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent->transform());
    auto& rect = eng::RectTransform::Of(*go);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(offset);
    return &rect;
  }

  eng::Image* MakeImage(const char* name, eng::Component* parent, eng::Vector2 offset, eng::Vector2 size) {
    return MakePanel(name, parent, offset, size)->gameObject()->AddComponent<eng::Image>();
  }

  eng::HeadlessBackend backend;
  eng::Engine engine{backend};
};

// The screen centre, where a full-screen canvas's own centre lies.
inline eng::Vector2 Centre() { return {540, 960}; }
