/*
 * Gives each engine test its own engine, driven by a headless backend whose clock advances 1/60 s
 * per frame unless a test changes it. Recorder components and test hooks append to one shared
 * journal, which tests then compare with the expected order of events.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

// A fresh engine on the headless clock, and a journal components write their hooks into.
class CoreTest : public ::testing::Test {
 protected:
  // Must stay declared before engine, which is built from it and has to be destroyed first.
  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
};

// The journal is static and outlives a test, so clear it before comparing its whole content.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes "<name>.<hook>" for each lifecycle hook it receives.
class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string label, int order = 0) : label_(std::move(label)), order_(order) {}
  int executionOrder() const override { return order_; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  const std::string& label() const { return label_; }

 private:
  void Note(const char* hook) { Journal().push_back(label_ + "." + hook); }
  std::string label_;
  int order_;
};
