/*
 * Carries the new value of the sound or music switch to whoever handles that event type. The two
 * types are separate so that a handler can register for one alone; the systems flip their own flag
 * first, then create and send the event.
 */
#pragma once
// The sound and music switches announce every change.
#include <memory>

#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Sounds {

class SoundStatusChangedEvent : public EventSystem::Event<SoundStatusChangedEvent> {
 public:
  static std::shared_ptr<SoundStatusChangedEvent> Create(bool soundState) {
    auto made = std::make_shared<SoundStatusChangedEvent>();
    made->SoundStatus = soundState;
    return made;
  }
  bool SoundStatus = true;
};

class MusicStatusChangedEvent : public EventSystem::Event<MusicStatusChangedEvent> {
 public:
  static std::shared_ptr<MusicStatusChangedEvent> Create(bool musicStatus) {
    auto made = std::make_shared<MusicStatusChangedEvent>();
    made->MusicStatus = musicStatus;
    return made;
  }
  bool MusicStatus = true;
};

}  // namespace VelkGames::Systems::Sounds
