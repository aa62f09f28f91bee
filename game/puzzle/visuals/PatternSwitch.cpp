/*
 * Keeps a list of renderers and one shown flag; Follow compares the flag with the system's setting
 * and calls Show only when they differ.
 */
#include "game/puzzle/visuals/PatternSwitch.h"

#include "game/app/ColourBlindSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::Tavron::Board {

void PatternSwitch::Add(eng::MeshRenderer* renderer) {
  // Needed because Follow acts only on a change and would leave a late arrival as it was.
  renderer->setVisible(shown_);
  renderers_.emplace_back(renderer);
}

void PatternSwitch::Show(bool on) {
  shown_ = on;
  for (const eng::Ref<eng::MeshRenderer>& renderer : renderers_)
    if (renderer) renderer->setVisible(on);
}

void PatternSwitch::Follow() {
  const auto* colourBlind = Systems::Velk::FindRegistered<Systems::Accessibility::ColourBlindSystem>();
  if (colourBlind && colourBlind->PatternsOn() != shown_) Show(colourBlind->PatternsOn());
}

}  // namespace VelkGames::Tavron::Board
