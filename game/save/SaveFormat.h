#pragma once

namespace VelkGames::Systems::Save {

// How the main save table is encoded in "Save.dat" (and its backup). Chosen in the app
// settings; Binary is CBOR, JSON is JSON text.
enum class SaveFormat { Binary = 0, JSON = 1 };

inline const char* SaveFormatName(SaveFormat format) { return format == SaveFormat::Binary ? "Binary" : "JSON"; }

}  // namespace VelkGames::Systems::Save
