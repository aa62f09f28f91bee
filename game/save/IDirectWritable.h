#pragma once
// An entry kept as a raw file of its own beside the save file (an image), named after its
// key in the folder "DirectPath".
#include <cstdint>
#include <vector>

namespace VelkGames::Systems::Save {

class IDirectWritable {
 public:
  virtual ~IDirectWritable() = default;
  // The entry's whole file content.
  virtual std::vector<std::uint8_t> GetByteArray() = 0;
  // Restores the entry from a file's content.
  virtual void SetWritable(const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace VelkGames::Systems::Save
