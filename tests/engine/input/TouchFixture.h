/*
 * Drives a whole engine on the headless backend, so touch tests run without a window. Injected
 * events wait in the backend until engine.Frame() hands them to the touch layer, whose reports
 * land in the journal as text that tests count or compare in order.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/TouchLayer.h"
#include "engine/platform/Screen.h"

// An engine at 60 frames a second with the touch layer installed, a journal of every
// report ("down 0", "held 0", "up 0", "tap 0"), and short-hands to touch the screen.
class TouchTest : public ::testing::Test {
 protected:
  TouchTest() {
    eng::Screen::SetSize(1080, 1920);
    eng::TouchLayer::Install(engine);
    Subscribe(eng::TouchLayer::OnFingerDown, "down");
    Subscribe(eng::TouchLayer::OnFingerUpdate, "held");
    Subscribe(eng::TouchLayer::OnFingerUp, "up");
    Subscribe(eng::TouchLayer::OnFingerTap, "tap");
  }
  // Subscriptions and thresholds are static and outlive the engine. The callbacks hold this
  // fixture's address, so they must go before the journal does, and the thresholds are put back
  // for the next test.
  ~TouchTest() override {
    for (int token : tokens) eng::TouchLayer::Unsubscribe(token);
    eng::TouchLayer::Uninstall();
    eng::TouchLayer::setTapThreshold(0.2f);
    eng::TouchLayer::setSwipeThreshold(50);
  }

  void Subscribe(int (*subscribe)(eng::TouchLayer::Callback), std::string what) {
    tokens.push_back(subscribe([this, what](const eng::Finger& f) {
      journal.push_back(what + " " + std::to_string(f.index));
    }));
  }

  void Inject(eng::InputEvent::Kind kind, int id, eng::Vector2 at) {
    eng::InputEvent e;
    e.kind = kind;
    e.pointerId = id;
    e.position = at;
    backend.Inject(e);
  }
  void Down(int id, eng::Vector2 at) { Inject(eng::InputEvent::Kind::Down, id, at); }
  void Move(int id, eng::Vector2 at) { Inject(eng::InputEvent::Kind::Move, id, at); }
  void Up(int id, eng::Vector2 at) { Inject(eng::InputEvent::Kind::Up, id, at); }
  void Cancel(int id, eng::Vector2 at) { Inject(eng::InputEvent::Kind::Cancel, id, at); }
  // Down this frame, up `frames` frames later at `releaseAt`.
  void Press(int id, eng::Vector2 at, int frames, eng::Vector2 releaseAt) {
    Down(id, at);
    engine.Frame();
    for (int i = 1; i < frames; ++i) engine.Frame();
    Up(id, releaseAt);
    engine.Frame();
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }

  // The engine keeps using the backend, so the backend is declared first and destroyed last.
  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
  std::vector<std::string> journal;
  std::vector<int> tokens;
};
