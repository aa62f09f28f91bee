// Any bytes, read as "Save.dat" in both formats and as the Base64 backup text: decoding
// never crashes, and a table that decodes writes back to bytes that decode to the same table.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <span>
#include <string_view>

#include "game/save/Base64.h"
#include "game/save/SaveDataCodec.h"

namespace {

using VelkGames::Systems::Save::Base64;
using VelkGames::Systems::Save::SaveDataCodec;
using VelkGames::Systems::Save::SaveFormat;

void Fail(const char* what, SaveFormat format) {
  std::fprintf(stderr, "%s (%s)\n", what, VelkGames::Systems::Save::SaveFormatName(format));
  std::abort();
}

void ReadAndWriteBack(std::span<const std::uint8_t> bytes, SaveFormat format) {
  const auto decoded = SaveDataCodec::Decode(bytes, format);
  if (!decoded.ok) {
    if (decoded.error.empty()) Fail("a refusal without a reason", format);
    return;
  }
  const auto encoded = SaveDataCodec::Encode(decoded.table, format);
  // A JSON table read from text holds only UTF-8 keys, so it always writes back; CBOR takes
  // any bytes as keys and writes them back as they are.
  if (!encoded.ok) Fail("a table that was read cannot be written", format);
  const auto again = SaveDataCodec::Decode(encoded.bytes, format);
  if (!again.ok || !again.skipped.empty()) Fail("written bytes do not read back", format);
  if (again.table != decoded.table) Fail("the table changed on its way through a write", format);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary}) {
    ReadAndWriteBack(bytes, format);
    const auto backup = Base64::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (backup.bytes) ReadAndWriteBack(*backup.bytes, format);
  }
  return 0;
}
