#pragma once
// A direct-writable entry is written to "DirectPath/<key>.dat". Its key must name one file in
// that folder and nothing else, so keys that could reach outside it are refused.
#include <optional>
#include <string>
#include <string_view>

namespace VelkGames::Systems::Save {

class DirectWritableKey {
 public:
  // Leaves room for ".dat" within the usual 255-byte limit on a file name.
  static constexpr std::size_t kMaxLength = 200;

  // Why the key cannot name a file in the folder, or nothing when it can.
  static std::optional<std::string> Problem(std::string_view key);
};

}  // namespace VelkGames::Systems::Save
