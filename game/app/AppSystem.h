#pragma once
// The first system to start: it applies the frame rate, the quality level, the log filter,
// the tween engine's room, the screen's sleep and touch handling, holds the save format the
// save store asks for, and cleans memory while levels load.
#include <optional>

#include "engine/routine/Routine.h"
#include "game/app/AppSettings.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::App {

class AppSystem final : public BaseSystem<AppSystem> {
 public:
  static constexpr int TWEEN_CAPACITY = 250;
  static constexpr int SEQUENCE_CAPACITY = 100;

  AppSystem() = default;
  explicit AppSystem(AppSettings settings) : appSettings_(settings) {}

  // Before every other system.
  int executionOrder() const override { return -999; }

  AppQuality QualityLevel() const { return appSettings_.QualityLevel(); }
  Save::SaveFormat SaveDataFormat() const { return appSettings_.SaveFormat(); }
  AppSettings& appSettings() { return appSettings_; }

  void Initialize() override;

  // The given rate, or else 60 frames a second (30 on a one-processor device whose screen is
  // at most 600 pixels wide).
  static void SetFrameRate(std::optional<int> targetRate);
  void SetQuality();
  void SetLogType();

  // Frees what nothing uses any more: a collection, the unloading of unused assets (waited
  // for), another collection. Callers wait for it: co_await appSystem->CleanMemory();
  eng::Routine CleanMemory();
  // Unloads the unused assets without waiting.
  static void UnloadUnusedAssets();

 private:
  AppSettings appSettings_;
};

}  // namespace VelkGames::Systems::App
