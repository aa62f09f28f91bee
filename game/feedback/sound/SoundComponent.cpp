/*
 * Prepares an audio source on its object at wake-up, then passes each requested sound to the sound
 * system, which comes back through Source() to reach that source. The mix settings are copied
 * once, so later changes to audioableData do not reach the source.
 */
#include "game/feedback/sound/SoundComponent.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::Systems::Sounds {

void SoundComponent::Awake() {
  if (sounds.empty()) {
    eng::Log::Info(" Sound Component of gameobject: " + gameObject()->name() + " does not have sound, destroying component...");
    // Return at once after this: the component is gone and its members must not be touched.
    eng::DestroyImmediate(this);
    return;
  }
  CreateSource();
}

void SoundComponent::CreateSource() {
  eng::AudioSource* source = GetComponent<eng::AudioSource>();
  if (!source) source = gameObject()->AddComponent<eng::AudioSource>();
  if (SoundSystem* system = Velk::GetSystem<SoundSystem>()) source->setOutputAudioMixerGroup(system->soundMixerGroup);
  source->setPlayOnAwake(false);
  // Needs at least one sound, which Awake has checked. The first sound's clip becomes the source's
  // own, so an idle source plays it at the source's volume, while other clips are layered at their
  // record's volume.
  source->setClip(sounds.front().clip);
  if (audioableData) {
    const AudioableData& data = *audioableData;
    source->priority = data.priority;
    source->setVolume(data.volume);
    source->setPitch(data.pitch);
    source->panStereo = data.stereoPan;
    source->spatialBlend = data.spatialBlend;
    source->reverbZoneMix = data.reverbZoneMix;
    const ThreeDSoundSettings& space = data.threeDSoundSettings;
    source->dopplerLevel = space.dopplerLevel;
    source->spread = space.spread;
    source->minDistance = space.distanceMin;
    source->maxDistance = space.distanceMax;
    source->rolloffMode = space.volumeRolloff;
  }
  if (source->rolloffMode == eng::AudioRolloffMode::Custom && audioableData)
    source->customRolloffCurve = audioableData->threeDSoundSettings.distanceCurve;
  audioSource = source;
}

void SoundComponent::Play(SoundType soundType) {
  for (const Sound& sound : sounds)
    if (sound.type == soundType) {
      if (SoundSystem* system = Velk::GetSystem<SoundSystem>()) system->Play(this, sound);
      return;
    }
}

}  // namespace VelkGames::Systems::Sounds
