/*
 * Builds, in a folder the caller names, the content that the loader, texture and wave tests
 * measure against. WriteContent lays down the catalogue and then the files it lists, taking
 * picture bytes from Checker and sound bytes from Tone, so a test can call those two again to
 * learn what a load should give back. Some entries are broken on purpose: one file is left out,
 * one is cut short and one lies above the root. Colours, rectangles and sample levels are repeated
 * in the tests' expectations, so change both together.
 */
#pragma once
// A content folder made for one test: a catalogue and the small files it names, written by
// the engine's own encoders.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/WaveCodec.h"
#include "engine/texture/Texture2D.h"
#include "tests/support/TempFolder.h"

namespace content_fixture {

// The folder is made first because an output stream creates files but not folders. The stream is a
// temporary, so it is closed before the function returns.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A 4x2 picture with a distinct colour in every pixel and a half-transparent corner.
inline eng::Texture2D Checker() {
  eng::Texture2D texture(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      texture.SetPixel(x, y, {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), 200, 255});
  texture.SetPixel(3, 1, {10, 20, 30, 128});
  return texture;
}

inline std::vector<std::uint8_t> Tone() {
  std::vector<float> samples(400);
  // Ten samples up and ten down make a 400 Hz square wave at 8000 Hz; sample 0 is 0.5 and sample
  // 15 is -0.5.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 20 < 10) ? 0.5f : -0.5f;
  return eng::wave::EncodePcm16(eng::AudioClip("tone", 8000, samples));
}

// Every kind of entry, each file present and sound.
inline const char* CATALOGUE = R"({ "assets": [
  { "key": "pictures/checker", "type": "texture", "file": "pictures/checker.png", "labels": ["pictures", "ui"] },
  { "key": "pictures/photo", "type": "texture", "file": "pictures/photo.jpg", "labels": ["pictures"] },
  { "key": "sounds/tone", "type": "audio", "file": "sounds/tone.wav", "labels": ["sounds", "ui"] },
  { "key": "boards/first", "type": "text", "file": "boards/first.json", "labels": ["boards"] },
  { "key": "icons", "type": "atlas", "file": "pictures/icons.atlas.json", "labels": ["ui"] },
  { "key": "materials/board", "type": "material", "file": "materials/board.json" },
  { "key": "scenes/extra", "type": "scene", "scene": "Extra" },
  { "key": "broken/missing", "type": "texture", "file": "pictures/nothing-here.png" },
  { "key": "broken/damaged", "type": "texture", "file": "pictures/damaged.png" },
  { "key": "broken/outside", "type": "text", "file": "../outside.json" }
] })";

inline void WriteContent(const std::filesystem::path& root) {
  WriteText(root / "content.json", CATALOGUE);
  const eng::Texture2D checker = Checker();
  WriteBytes(root / "pictures/checker.png", checker.EncodeToPNG());
  WriteBytes(root / "pictures/photo.jpg", eng::Texture2D(8, 8, eng::TextureFormat::RGB24).EncodeToJPG());
  WriteBytes(root / "sounds/tone.wav", Tone());
  WriteText(root / "boards/first.json", R"({"plates": []})");
  // Only the right sprite states a pivot, so the left one shows what the loader fills in.
  WriteText(root / "pictures/icons.atlas.json", R"({ "texture": "pictures/checker.png",
      "sprites": [ { "name": "left", "rect": [0, 0, 2, 2] }, { "name": "right", "rect": [2, 0, 2, 2], "pivot": [0, 0] } ] })");
  WriteText(root / "materials/board.json", R"({ "color": "#336699", "texture": "pictures/checker.png" })");
  std::vector<std::uint8_t> damaged = checker.EncodeToPNG();
  // Half the bytes still hold the PNG signature, so the file is recognised as a PNG and fails
  // while being decoded.
  damaged.resize(damaged.size() / 2);
  WriteBytes(root / "pictures/damaged.png", damaged);
  // This file does exist, so a load of it is refused for where it lies and not for being absent.
  WriteText(root.parent_path() / "outside.json", "{}");
}

}  // namespace content_fixture
