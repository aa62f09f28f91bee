/*
 * Applies the stored settings and some fixed engine choices at start-up, and frees memory on
 * request. Initialize runs the base start-up first, then the same setters that can be called again
 * later. Quality and log filter come from appSettings_; the frame rate does not.
 */
#include "game/app/AppSystem.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/AssetCache.h"
#include "engine/platform/GC.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/tween/Tweens.h"

namespace VelkGames::Systems::App {
namespace {

constexpr int kFrameRate = 60;
constexpr int kSmallDeviceFrameRate = 30;
constexpr int kSmallScreenWidth = 600;

}  // namespace

void AppSystem::Initialize() {
  BaseSystem::Initialize();
  SetFrameRate(std::nullopt);
  SetQuality();
  SetLogType();
  eng::Tweens::Init();
  eng::Tweens::SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
  eng::Screen::setSleepTimeout(eng::SleepTimeout::NeverSleep);
  eng::Input::setSimulateMouseWithTouches(false);
}

void AppSystem::SetFrameRate(std::optional<int> targetRate) {
  if (targetRate) {
    eng::Application::setTargetFrameRate(*targetRate);
    return;
  }
  // Both conditions must hold: one processor and a width of 600 give 30, but two processors or a
  // width of 601 give 60.
  const bool smallDevice = eng::SystemInfo::processorCount() == 1 && eng::Screen::width() <= kSmallScreenWidth;
  eng::Application::setTargetFrameRate(smallDevice ? kSmallDeviceFrameRate : kFrameRate);
}

void AppSystem::SetQuality() {
  const auto& names = eng::QualitySettings::names();
  const std::string wanted = AppQualityName(appSettings_.QualityLevel());
  const auto found = std::find(names.begin(), names.end(), wanted);
  if (found == names.end()) {
    eng::Log::Warning("The quality level '{0}' is not one of the engine's quality levels; keeping level {1}.", wanted,
                      eng::QualitySettings::GetQualityLevel());
    return;
  }
  // The engine takes a position in its own list, not the enum's number: if the names were Low and
  // High, High (2) would become 1.
  eng::QualitySettings::SetQualityLevel(static_cast<int>(found - names.begin()));
}

void AppSystem::SetLogType() { appSettings_.SetLogType(); }

eng::Routine AppSystem::CleanMemory() {
  eng::GC::Collect();
  UnloadUnusedAssets();
  co_await eng::NextFrame{};  // the unloading finishes within the frame
  // Runs only once the routine is resumed, so a routine dropped at the wait skips this second
  // collection.
  eng::GC::Collect();
}

void AppSystem::UnloadUnusedAssets() { eng::AssetCache::UnloadUnused(); }

}  // namespace VelkGames::Systems::App
