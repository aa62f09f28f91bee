#pragma once
// Named physics layers. An object's layer picks which queries see it (through their layer
// masks) and which colliders may meet in sweeps and trigger overlaps (through the layer
// collision matrix). Layers 3 and 7 to 31 are free for games to name.

namespace eng::Layers {

inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;  // left out of queries that take the default mask
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Slot = 6;  // the board holes' tap colliders

inline constexpr int Count = 32;

constexpr bool IsValid(int layer) { return layer >= 0 && layer < Count; }

// The mask that holds just this layer; 0 for a number outside 0..31.
constexpr int Mask(int layer) { return IsValid(layer) ? static_cast<int>(1u << layer) : 0; }

constexpr bool InMask(int layer, int mask) { return (Mask(layer) & mask) != 0; }

}  // namespace eng::Layers
