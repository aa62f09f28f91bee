#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRaycaster.h"

namespace eng {

namespace {

template <class Handler>
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
  std::vector<Ref<Component>> found;
  for (auto& c : object.components())
    if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) found.emplace_back(c.get());
  return found;
}

// The nearest element at or above `start` with an active handler of the kind, or null.
template <class Handler>
GameObject* FindHandlerElement(GameObject* start) {
  for (GameObject* go = start; go; go = go->parent())
    if (!HandlersOn<Handler>(*go).empty()) return go;
  return nullptr;
}

// Sends to every handler on the element; handlers collected first, so a handler that
// destroys a sibling component or the element itself leaves the rest safe.
template <class Handler, class Send>
void SendTo(GameObject* element, Send&& send) {
  if (!element) return;
  for (Ref<Component>& ref : HandlersOn<Handler>(*element))
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) send(*dynamic_cast<Handler*>(c));
}

GameObject* TopElementAt(const Vector2& position) {
  Graphic* top = UIRaycaster::Raycast(position);
  return top ? top->gameObject() : nullptr;
}

}  // namespace

void EventSystem::PointerDown(int pointerId, const Vector2& position) {
  // A pointer that goes down again without an up (a lost event) starts over.
  presses_.erase(pointerId);
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = data.pressPosition = position;
  data.pointerCurrentRaycast = TopElementAt(position);
  if (!data.pointerCurrentRaycast) return;

  GameObject* downTarget = FindHandlerElement<IPointerDownHandler>(data.pointerCurrentRaycast);
  GameObject* press = downTarget ? downTarget : FindHandlerElement<IPointerClickHandler>(data.pointerCurrentRaycast);
  data.pointerPress = press;
  Ref<GameObject> pressRef = press;
  SendTo<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (pressRef) presses_[pointerId] = Press{pressRef, position};
}

void EventSystem::PointerUp(int pointerId, const Vector2& position) { Release(pointerId, position, true); }

void EventSystem::PointerCancel(int pointerId, const Vector2& position) { Release(pointerId, position, false); }

void EventSystem::Release(int pointerId, const Vector2& position, bool allowClick) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  const Press press = it->second;
  presses_.erase(it);
  GameObject* pressed = press.pointerPress.get();
  if (!pressed) return;  // destroyed while held

  PointerEventData data;
  data.pointerId = pointerId;
  data.position = position;
  data.pressPosition = press.pressPosition;
  data.pointerCurrentRaycast = TopElementAt(position);
  data.pointerPress = pressed;
  // Whether the release lands on the pressed element is judged before the up handlers run,
  // so an up handler that hides the element cannot change it.
  const bool releasedOverPress =
      allowClick && FindHandlerElement<IPointerClickHandler>(data.pointerCurrentRaycast) == pressed;
  SendTo<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (releasedOverPress && press.pointerPress)
    SendTo<IPointerClickHandler>(press.pointerPress.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

GameObject* EventSystem::pressed(int pointerId) const {
  auto it = presses_.find(pointerId);
  return it == presses_.end() ? nullptr : it->second.pointerPress.get();
}

}  // namespace eng
