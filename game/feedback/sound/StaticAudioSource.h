#pragma once
// A shared audio source that belongs to a system rather than to the object making a sound:
// an object named after the record type ("SoundAudioSource", "MusicAudioSource") hanging
// under the main camera, whose source plays into the system's mixer group. Should the camera
// (and the source with it) go, the next play makes a new one.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/app/helpers/StringExtentions.h"
#include "game/feedback/CameraSystem.h"
#include "game/feedback/sound/AudioTypes.h"
#include "game/framework/TypeName.h"
#include "game/framework/Velk.h"

namespace VelkGames::Systems::Sounds {

template <class T>
class StaticAudioSource {
 public:
  explicit StaticAudioSource(eng::MixerGroupRef mixerGroup) : audioMixerGroup(std::move(mixerGroup)) { Create(); }

  // A one-shot layers the clip over what plays, scaled by the record's volume; otherwise
  // the record's clip, volume and pitch become the source's and it starts.
  void Play(const IListenableData& data, bool playOneShot) {
    if (!data.Clip()) return;
    eng::AudioSource* source = Source();
    if (!source) return;
    if (playOneShot) {
      source->PlayOneShot(data.Clip(), data.Volume());
      return;
    }
    source->setClip(data.Clip());
    source->setVolume(data.Volume());
    source->setPitch(data.Pitch());
    source->Play();
  }

  eng::AudioSource* Source() {
    if (!audioSource) Create();
    return audioSource.get();
  }

  static std::string ObjectName() {
    return Utility::Extentions::StringExtentions::GetLastType(FullTypeName<T>()) + "AudioSource";
  }

  eng::MixerGroupRef audioMixerGroup;

 private:
  void Create() {
    auto* cameras = Velk::GetSystem<Cameras::CameraSystem>();
    eng::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    // Without a main camera (a test scene, a tool) the source still plays, from the root.
    eng::GameObject* object = eng::GameObject::Create(ObjectName(), camera ? camera->transform() : nullptr);
    object->transform().setLocalPosition(eng::Vector3(0));
    auto* source = object->AddComponent<eng::AudioSource>();
    source->setOutputAudioMixerGroup(audioMixerGroup);
    source->setPlayOnAwake(false);
    audioSource = source;
  }

  eng::Ref<eng::AudioSource> audioSource;
};

}  // namespace VelkGames::Systems::Sounds
