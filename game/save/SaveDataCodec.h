#pragma once
// The bytes of the main save table in each save format. Both formats carry the same tree:
//   integer -> integer, boolean -> boolean, double -> floating-point number,
//   SavedScores -> {"$type": "VelkGames.Systems.Score.SavedScores", "FinalScore": .., "BestScore": ..},
//   stack of classes -> array of full type names, bottom of the stack first.
// JSON writes it as text, Binary as CBOR.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/save/SaveFormat.h"
#include "game/save/SavedValue.h"

namespace VelkGames::Systems::Save {

class SaveDataCodec {
 public:
  struct Encoded {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
  };
  static Encoded Encode(const SaveData& table, SaveFormat format);

  struct Decoded {
    bool ok = false;
    SaveData table;
    std::string error;                  // why the bytes are not a save table (when !ok)
    std::vector<std::string> skipped;   // entries left out, each naming its key and why
  };
  // No bytes, or a stored null, give an empty table. An entry of a kind the table cannot
  // hold is left out and reported; the rest of the table still loads.
  static Decoded Decode(std::span<const std::uint8_t> bytes, SaveFormat format);
};

}  // namespace VelkGames::Systems::Save
