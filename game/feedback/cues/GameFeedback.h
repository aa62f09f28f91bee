#pragma once
// Puts the game's sound and touch feedback into its scenes.
#include "engine/core/Transform.h"

namespace VelkGames::Systems::Sounds {

// The start scene's systems of sound, music and vibration with the game's own sounds, and
// the object that starts the music and plays the win and loss phrases.
void AddAudioSystems();
// The board's sounds and haptic taps, in the level scene (the sound's source sits where the
// board is).
void AddBoardFeedback();

}  // namespace VelkGames::Systems::Sounds
