/*
 * Breaks one piece of the sheet for each screw event heard while the component is enabled.
 * currentIndex is both the count of broken pieces and the index of the next one. The last break
 * switches the collider off at once and starts the delayed hiding of the whole object.
 */
#include "game/puzzle/elements/Ice.h"

#include "game/framework/events/EventManager.h"

namespace VelkGames::Tavron::LevelElements {

using Systems::EventSystem::EventManager;

namespace {
void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* target = object.get()) target->SetActive(shown);
}
}  // namespace

void Ice::Awake() {
  for (const auto& effect : particles) SetShown(effect, false);
}

void Ice::OnEnable() { EventManager::RegisterHandler<Screws::ScrewSetToSlotEvent, &Ice::OnScrewSetToSlotEvent>(this); }

void Ice::OnDisable() {
  StopAllCoroutines();
  EventManager::UnregisterHandler<Screws::ScrewSetToSlotEvent, &Ice::OnScrewSetToSlotEvent>(this);
}

void Ice::OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent& /*e*/) { BreakNextPiece(); }

void Ice::BreakNextPiece() {
  const int count = static_cast<int>(pieces.size());
  // Screws can still be driven during the delay before the sheet vanishes; those events must not
  // index past the end.
  if (currentIndex >= count) return;
  const auto index = static_cast<size_t>(currentIndex);
  SetShown(pieces[index], false);
  // An author may give fewer effects than pieces; the piece still breaks, unseen.
  if (index < particles.size()) SetShown(particles[index], true);
  ++currentIndex;
  if (currentIndex == count) {
    if (auto* sheet = GetComponent<eng::Collider>()) sheet->setEnabled(false);
    StartCoroutine(VanishAfterDelay());
  }
}

eng::Routine Ice::VanishAfterDelay() {
  co_await eng::Seconds{VANISH_DELAY};
  // Deactivating the object also leads to OnDisable, which ends the event subscription.
  gameObject()->SetActive(false);
}

}  // namespace VelkGames::Tavron::LevelElements
