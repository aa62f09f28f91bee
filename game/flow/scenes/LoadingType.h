#pragma once
// Whether the loading window fades in before a load and out after it.
#include <cstdint>

namespace VelkGames::Systems::Scenes {

enum class LoadingType : std::int32_t { None = 0, InAndOut = 1, InOnly = 2, OutOnly = 3 };

constexpr bool FadesIn(LoadingType type) { return type == LoadingType::InAndOut || type == LoadingType::InOnly; }
constexpr bool FadesOut(LoadingType type) { return type == LoadingType::InAndOut || type == LoadingType::OutOnly; }

}  // namespace VelkGames::Systems::Scenes
