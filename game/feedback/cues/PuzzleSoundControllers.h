/*
 * Binds each of three puzzle events to one sound type: the base template takes the event as its
 * parameter, and PlayedType tells it which sound belongs to it.
 */
#pragma once
// The board's three sounds, each played when its puzzle event is sent.
#include "game/feedback/sound/SoundController.h"
#include "game/puzzle/blocks/BlockOutEvent.h"
#include "game/puzzle/screws/ScrewEvents.h"

namespace VelkGames::Systems::Sounds {

class ScrewUpSoundController final : public SoundController<Tavron::Screws::ScrewUpEvent> {
 protected:
  // The type needs an entry in puzzleSounds, the list the board's sound component is given.
  SoundType PlayedType() const override { return SoundType::ScrewUp; }
};

// Covers only a screw set into a slot; a returned screw sends a different event, which gets a
// haptic tap but no sound from these classes.
class ScrewSetSlotSoundContrroller final : public SoundController<Tavron::Screws::ScrewSetToSlotEvent> {
 protected:
  SoundType PlayedType() const override { return SoundType::ScrewSetSlot; }
};

class BlockOutSoundController final : public SoundController<Tavron::Blocks::BlockOutEvent> {
 protected:
  SoundType PlayedType() const override { return SoundType::BlockOut; }
};

}  // namespace VelkGames::Systems::Sounds
