/*
 * Shares one pooled tap hand between several sources, each with its own request slot. `Show` and
 * `Hide` only change a slot and then run `LateUpdate`, which works out afresh each frame which
 * request is on show and where the hand points, or puts the hand away.
 */
#include "game/puzzle/help/MoveHand.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "game/framework/Velk.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"
#include "game/ui/screens/tutorial/TutorialSystem.h"
#include "game/ui/windows/IWindowExtentions.h"

namespace VelkGames::Tavron::Help {

using Systems::Tutorial::TapHandTutorial;
using Systems::Tutorial::TutorialSystem;

void MoveHand::Show(Source source, Screws::Slot* lift, Screws::Slot* drive) {
  // A request lacking either hole is stored as not asked, so it never shows.
  requests[static_cast<size_t>(source)] = {lift, drive, lift && drive};
  LateUpdate();
}

void MoveHand::Hide(Source source) {
  requests[static_cast<size_t>(source)] = {};
  LateUpdate();
}

bool MoveHand::Shows(Source source) const { return OnShow() == &requests[static_cast<size_t>(source)]; }

// Searched from the back, so the later source wins. When its request is hidden or loses a hole, an
// earlier one still standing shows again.
const MoveHand::Request* MoveHand::OnShow() const {
  for (auto it = requests.rbegin(); it != requests.rend(); ++it)
    if (it->asked && it->lift && it->drive) return &*it;
  return nullptr;
}

Screws::Slot* MoveHand::LiftHole() const {
  const Request* shown = OnShow();
  return shown ? shown->lift.get() : nullptr;
}

Screws::Slot* MoveHand::DriveHole() const {
  const Request* shown = OnShow();
  return shown ? shown->drive.get() : nullptr;
}

void MoveHand::OnDisable() {
  requests = {};
  PutHandAway();
}

// The screw to lift until the player has lifted it; then the hole it goes into.
Screws::Slot* MoveHand::Target(const Request& request) {
  if (!input) input = eng::FindObjectOfType<Inputts::InputHandler>();
  const Screws::Screw* lifted = input ? input->ActiveScrew() : nullptr;
  // Lifting some other screw doesn't count: the hand stays on the hole to lift from until that
  // hole's own screw is the active one.
  const bool liftDone = lifted && lifted->Slot() == request.lift.get();
  return liftDone ? request.drive.get() : request.lift.get();
}

void MoveHand::LateUpdate() {
  const Request* shown = OnShow();
  if (!shown) return PutHandAway();
  PointAt(Target(*shown));
}

void MoveHand::PointAt(Screws::Slot* hole) {
  // The reference can outlive the hand's use, as a hand returned to the pool is still an object,
  // so being spawned is checked too.
  const bool handGone = !hand || !eng::ObjectPool::IsSpawned(hand->gameObject()) || hand->IsDisappearing();
  if (handGone) {
    auto* tutorials = Systems::Velk::GetSystem<TutorialSystem>();
    hand = tutorials ? tutorials->ForceGet<TapHandTutorial>() : nullptr;
    if (!hand) return;
    // Following the hand means touching the board, so dismissal by touch is switched off each time
    // a hand is fetched.
    hand->dismissedByTouch = false;
    if (!hand->IsVisible() && !hand->IsAppearing()) Systems::Windows::IWindowExtentions::Show(hand.get());
  }
  pointed = hole;
  hand->PointAtWorld(hole->transform()->position());
}

void MoveHand::PutHandAway() {
  pointed.reset();
  TapHandTutorial* shown = hand.get();
  // Dropped before the hand is told to disappear, so later calls find nothing to put away.
  hand.reset();
  if (shown && eng::ObjectPool::IsSpawned(shown->gameObject()) && !shown->IsDisappearing())
    shown->Disappear(std::nullopt, std::nullopt, false);
}

}  // namespace VelkGames::Tavron::Help
