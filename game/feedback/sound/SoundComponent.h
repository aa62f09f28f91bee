#pragma once
// The sounds one object makes, played through the audio source on that object. Its sounds
// and mix settings are set before it wakes; a component given no sounds removes itself.
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/feedback/sound/AudioableData.h"
#include "game/feedback/sound/AudioTypes.h"
#include "game/feedback/sound/Sound.h"

namespace VelkGames::Systems::Sounds {

class SoundComponent final : public eng::Component, public ISoundable {
 public:
  std::optional<AudioableData> audioableData;
  std::vector<Sound> sounds;

  // Plays the first of its sounds of that type, if any.
  void Play(SoundType soundType);

  eng::AudioSource* Source() override { return audioSource.get(); }
  const std::vector<Sound>& Sounds() const override { return sounds; }

 protected:
  void Awake() override;

 private:
  void CreateSource();

  eng::Ref<eng::AudioSource> audioSource;
};

}  // namespace VelkGames::Systems::Sounds
