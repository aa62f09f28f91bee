/*
 * Checks a key before it is made into a file name, giving the first reason to refuse it or nothing
 * when it passes; the length is counted in bytes, and exactly kMaxLength is still allowed.
 */
#include "game/save/DirectWritableKey.h"

namespace VelkGames::Systems::Save {

std::optional<std::string> DirectWritableKey::Problem(std::string_view key) {
  if (key.empty()) return "it is empty";
  if (key.size() > kMaxLength)
    return "it is " + std::to_string(key.size()) + " bytes long, more than " + std::to_string(kMaxLength);
  if (key.find('\0') != std::string_view::npos) return "it contains a NUL character";
  if (key.find('/') != std::string_view::npos || key.find('\\') != std::string_view::npos)
    return "it contains a path separator";
  if (key.find("..") != std::string_view::npos) return "it contains \"..\"";
  return std::nullopt;
}

}  // namespace VelkGames::Systems::Save
