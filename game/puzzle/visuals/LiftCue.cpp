/*
 * Shows one ring round the screw the board input holds lifted, and moves it with that screw. The
 * ring is made hidden in Awake; after that LateUpdate asks the input each frame which screw is up,
 * and shows, hides or places the ring to match. Events do what polling can't: they find the input,
 * take the ring down at once, and mark a screw that is springing back after the input has let go.
 * Between the level's end and the next GamePlayingEvent nothing is shown.
 */
#include "game/puzzle/visuals/LiftCue.h"

#include <algorithm>
#include <memory>

#include "engine/base/Time.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/puzzle/input/TapRefusedEvent.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/ScrewEvents.h"
#include "game/puzzle/visuals/BoardShapeMeshes.h"

namespace VelkGames::Tavron::Board {

using Systems::EventSystem::EventManager;
using Systems::GameStates::Events::GameFailedEvent;
using Systems::GameStates::Events::GamePlayingEvent;
using Systems::GameStates::Events::GameWonEvent;
using Inputts::TapRefusedEvent;
using Screws::ScrewReturnSlotEvent;
using Screws::ScrewSetToSlotEvent;
using Screws::ScrewUpEvent;

void LiftCue::Awake() {
  eng::GameObject* object = eng::GameObject::Create(OBJECT_NAME, transform());
  auto* renderer = object->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(BoardShapeMeshes::LiftRing()));
  // Sorted as a screw's head is, a hair behind it: over every plate, pattern, rope and seated
  // head, under the lifted head and its mark.
  renderer->setSortingOffset(BoardShapeMeshes::SCREW_HEAD_HEIGHT + BoardDimensions::STACK_DEPTH -
                             BoardShapeMeshes::PATTERN_SORT_STEP);
  renderer->setVisible(false);
  ring_ = renderer;
}

void LiftCue::OnEnable() {
  EventManager::RegisterHandler<ScrewUpEvent, &LiftCue::OnScrewUpEvent>(this);
  EventManager::RegisterHandler<ScrewReturnSlotEvent, &LiftCue::OnScrewReturnSlotEvent>(this);
  EventManager::RegisterHandler<ScrewSetToSlotEvent, &LiftCue::OnScrewSetToSlotEvent>(this);
  EventManager::RegisterHandler<TapRefusedEvent, &LiftCue::OnTapRefusedEvent>(this);
  EventManager::RegisterHandler<GameWonEvent, &LiftCue::OnGameWonEvent>(this);
  EventManager::RegisterHandler<GameFailedEvent, &LiftCue::OnGameFailedEvent>(this);
  EventManager::RegisterHandler<GamePlayingEvent, &LiftCue::OnGamePlayingEvent>(this);
}

void LiftCue::OnDisable() {
  EventManager::UnregisterHandler<ScrewUpEvent, &LiftCue::OnScrewUpEvent>(this);
  EventManager::UnregisterHandler<ScrewReturnSlotEvent, &LiftCue::OnScrewReturnSlotEvent>(this);
  EventManager::UnregisterHandler<ScrewSetToSlotEvent, &LiftCue::OnScrewSetToSlotEvent>(this);
  EventManager::UnregisterHandler<TapRefusedEvent, &LiftCue::OnTapRefusedEvent>(this);
  EventManager::UnregisterHandler<GameWonEvent, &LiftCue::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<GameFailedEvent, &LiftCue::OnGameFailedEvent>(this);
  EventManager::UnregisterHandler<GamePlayingEvent, &LiftCue::OnGamePlayingEvent>(this);
  // No event or late update can be counted on to take the ring down after this. Hide also forgets
  // the screw, so the next Show starts the growth afresh.
  Hide();
}

// Searches the scene only while no input is held, and may return null.
Inputts::InputHandler* LiftCue::Input() {
  if (!input_) input_ = eng::FindObjectOfType<Inputts::InputHandler>();
  return input_.get();
}

// Does not search: until an event handler has called Input(), LateUpdate simply sees no lifted
// screw.
Screws::Screw* LiftCue::Lifted() const { return input_ ? input_->ActiveScrew() : nullptr; }

// The board input takes hold of the screw only after the lift has started; the ring joins it
// in this frame's late update.
void LiftCue::OnScrewUpEvent(const ScrewUpEvent&) { Input(); }

void LiftCue::OnScrewReturnSlotEvent(const ScrewReturnSlotEvent& e) {
  // The null test comes first because with nothing shown a null screw would match. Another screw's
  // event leaves the ring alone.
  if (e.screw() && e.screw() == shown_.get()) Hide();
}

void LiftCue::OnScrewSetToSlotEvent(const ScrewSetToSlotEvent& e) {
  if (e.screw() && e.screw() == shown_.get()) Hide();
}

// Sent just before the rope pulls the lifted screw back and the board input lets go of it.
void LiftCue::OnTapRefusedEvent(const TapRefusedEvent& e) {
  if (e.reason != TapRefusedEvent::Reason::TooFar || levelOver_) return;
  Input();
  if (Screws::Screw* lifted = Lifted()) {
    Show(lifted);
    // Must follow Show, which clears the flag. It lets LateUpdate keep the ring while the screw's
    // tween runs, though Lifted() no longer names the screw.
    heldBack_ = true;
  }
}

void LiftCue::OnGameWonEvent(const GameWonEvent&) { EndLevel(); }
void LiftCue::OnGameFailedEvent(const GameFailedEvent&) { EndLevel(); }
// Until this arrives a refused tap and LateUpdate both return early, so the ring stays down on a
// finished board.
void LiftCue::OnGamePlayingEvent(const GamePlayingEvent&) { levelOver_ = false; }

void LiftCue::EndLevel() {
  levelOver_ = true;
  Hide();
}

void LiftCue::Show(Screws::Screw* screw) {
  // LateUpdate calls this every frame while a screw is up, so the clock starts only when the screw
  // changes; restarting it each time would hold the ring at its first size.
  if (shown_.get() != screw) {
    shown_ = screw;
    shownSince_ = eng::Time::time();
  }
  heldBack_ = false;
  if (eng::MeshRenderer* renderer = ring_.get()) renderer->setVisible(true);
}

void LiftCue::Hide() {
  shown_.reset();
  heldBack_ = false;
  if (eng::MeshRenderer* renderer = ring_.get()) renderer->setVisible(false);
}

void LiftCue::LateUpdate() {
  if (levelOver_) return;
  if (Screws::Screw* lifted = Lifted()) {
    Show(lifted);
  } else if (!heldBack_ || !shown_ || !eng::Tweens::IsTweening(shown_.get())) {
    // Let go of without a word (say, its animations stopped): it is down.
    if (shown_) Hide();
  }
  // Also reached during a spring-back, so the ring travels with the screw on its way home.
  if (shown_) Place();
}

void LiftCue::Place() {
  const Screws::Screw* screw = shown_.get();
  eng::MeshRenderer* renderer = ring_.get();
  const eng::GameObject* body = screw ? screw->meshParent.get() : nullptr;
  if (!renderer || !body) return;
  eng::Transform& at = *renderer->transform();
  at.setPosition(body->transform().position());
  // Eased out: quick at first, settling on its size.
  const float grown = std::min(1.0f, static_cast<float>(eng::Time::time() - shownSince_) / APPEAR_SECONDS);
  // Runs from 0.8 to 1: halfway, at 0.075 s, grown is 0.5 and the scale 0.8 + 0.2 * 0.75 = 0.95.
  // From 0.15 s on it stays at 1.
  const float scale = APPEAR_FROM_SCALE + (1 - APPEAR_FROM_SCALE) * (1 - (1 - grown) * (1 - grown));
  at.setLocalScale({scale, scale, 1});
}

}  // namespace VelkGames::Tavron::Board
