#pragma once
// The application-wide settings, an editor-made record: the graphics quality level, the
// format the save store writes in, and the engine log's filter.
#include "engine/platform/Log.h"
#include "game/save/SaveFormat.h"

namespace VelkGames::Systems::App {

// The names matter: they are matched against the engine's quality level names.
enum class AppQuality { Low = 0, Medium = 1, High = 2 };

const char* AppQualityName(AppQuality quality);

class AppSettings {
 public:
  AppSettings() = default;
  AppSettings(AppQuality qualityLevel, Save::SaveFormat saveFormat, eng::LogType engineLogType)
      : qualityLevel(qualityLevel), saveFormat(saveFormat), engineLogType(engineLogType) {}

  AppQuality QualityLevel() const { return qualityLevel; }
  Save::SaveFormat SaveFormat() const { return saveFormat; }
  eng::LogType EngineLogType() const { return engineLogType; }
  // Stores the filter and applies it to the engine log at once.
  void SetEngineLogType(eng::LogType type);
  // Applies the stored filter.
  void SetLogType() const;

 private:
  AppQuality qualityLevel = AppQuality::High;
  Save::SaveFormat saveFormat = Save::SaveFormat::JSON;
  eng::LogType engineLogType = eng::LogType::Exception;
};

}  // namespace VelkGames::Systems::App
