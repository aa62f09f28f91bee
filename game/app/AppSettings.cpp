/*
 * Gives each quality level the text that AppSystem looks up among the engine's level names, and
 * hands the stored log filter to the engine's log.
 */
#include "game/app/AppSettings.h"

namespace VelkGames::Systems::App {

const char* AppQualityName(AppQuality quality) {
  switch (quality) {
    case AppQuality::Low: return "Low";
    case AppQuality::Medium: return "Medium";
    case AppQuality::High: return "High";
  }
  return "Unknown";
}

void AppSettings::SetEngineLogType(eng::LogType type) {
  engineLogType = type;
  SetLogType();
}

void AppSettings::SetLogType() const { eng::Log::SetFilterLogType(engineLogType); }

}  // namespace VelkGames::Systems::App
