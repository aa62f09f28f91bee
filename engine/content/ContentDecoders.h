#pragma once
// Turns one catalogue entry's file into its asset. Runs on the loader's worker thread: it
// reads files and decodes, and touches nothing the main thread owns. `progress` climbs from
// 0 toward 1 while the file is read.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <typeindex>

#include "engine/content/ContentCatalogue.h"

namespace eng::content {

inline constexpr std::uintmax_t MAX_MEDIA_BYTES = 64u << 20;   // a picture or a sound
inline constexpr std::uintmax_t MAX_TEXT_BYTES = 8u << 20;     // a level board, any text
inline constexpr std::uintmax_t MAX_DESCRIPTION_BYTES = 1u << 20;  // an atlas's or a material's file
inline constexpr std::size_t MAX_ATLAS_SPRITES = 4096;

struct DecodedAsset {
  std::shared_ptr<const void> asset;
  std::type_index type = typeid(void);
  std::string error;  // names the file and what is wrong with it
  bool ok() const { return asset != nullptr; }
};

DecodedAsset DecodeEntry(const ResourceLocation& location, const std::filesystem::path& root,
                         std::atomic<float>* progress = nullptr);

// The decoding steps alone, on bytes already in memory (for the fuzzers).
DecodedAsset DecodeBytes(ContentType type, const std::string& name, std::span<const std::uint8_t> bytes,
                         const std::filesystem::path& root);

}  // namespace eng::content
