/*
 * Gathers the clips of the interface sounds, the puzzle sounds and the music into one list,
 * encodes each as 16-bit PCM and writes it out, stopping at the first write that fails.
 */
#include "apps/tavron-art/SoundFiles.h"

#include <fstream>

#include "engine/content/WaveCodec.h"
#include "game/feedback/sound/GameSounds.h"

namespace tavron::art {

bool WriteSoundFiles(const std::filesystem::path& contentFolder, std::vector<std::string>& written, std::string& error) {
  using VelkGames::Systems::Sounds::MakeGameAudio;
  const auto audio = MakeGameAudio();
  std::vector<eng::ClipRef> clips;
  for (const auto& sound : audio.uiSounds) clips.push_back(sound.clip);
  for (const auto& sound : audio.puzzleSounds) clips.push_back(sound.clip);
  for (const auto& music : audio.musicList) clips.push_back(music.clip);
  std::error_code made;
  // The error code keeps this call from throwing. Its value is not read, so a folder that could
  // not be made shows up as a failed write below.
  std::filesystem::create_directories(contentFolder / "sounds", made);
  for (const eng::ClipRef& clip : clips) {
    const std::filesystem::path file = contentFolder / "sounds" / (clip->name() + ".wav");
    const std::vector<std::uint8_t> bytes = eng::wave::EncodePcm16(*clip);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "can not write " + file.string();
      return false;
    }
    // Added after the write check, so a failed file is not listed.
    written.push_back("sounds/" + clip->name() + ".wav");
  }
  return true;
}

}  // namespace tavron::art
