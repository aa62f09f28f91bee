/*
 * Maintains the object tree: who owns each object, which objects are active, and searches by name
 * or tag. An object is held by its parent's child list or its scene's root list, and a move hands
 * the unique_ptr from one to the other. Changes of activity made here go through
 * RefreshActiveInHierarchy, which settles the flags of the whole subtree and gathers the affected
 * components; only then do World::Stop and World::Wake receive them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace eng {

GameObject::GameObject(std::string name) : transform_(*this) { name_ = std::move(name); }
GameObject::~GameObject() {
  // Children and components go with their owner; their hooks ran in World::DestroyNow.
  children_.clear();
  // Members would otherwise be destroyed in reverse order of declaration, components before
  // children; the explicit clears put children first.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject* raw = go.get();
  if (parent) {
    GameObject* p = parent->gameObject();
    raw->parent_ = p;
    p->children_.push_back(std::move(go));
  } else {
    Engine::Scenes().SceneForNewObjects()->AddRoot(std::move(go));
  }
  std::vector<Component*> woken, stopped;
  // There are no components yet, so both lists stay empty; the call is made for the active flag,
  // which Attach reads to decide whether to wake a component.
  raw->RefreshActiveInHierarchy(woken, stopped);
  return raw;
}

namespace {
unsigned long long g_layerVersion = 0;
}  // namespace

void GameObject::setLayer(int layer) {
  // Out-of-range layers are pulled in: 40 becomes 31 and -1 becomes 0. The version rises only when
  // the stored layer really changes.
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == layer_) return;
  layer_ = clamped;
  ++g_layerVersion;
}

unsigned long long GameObject::layerVersion() { return g_layerVersion; }

Scene* GameObject::scene() const {
  const GameObject* go = this;
  while (go->parent_) go = go->parent_;
  return go->scene_;
}

void GameObject::RefreshActiveInHierarchy(std::vector<Component*>& woken, std::vector<Component*>& stopped) {
  bool nowActive;
  if (parent_) nowActive = activeSelf_ && parent_->activeInHierarchy_;
  else nowActive = activeSelf_ && scene_ && scene_->isLoaded();
  // A descendant depends only on its own flag and its parent's state, so when this object's state
  // holds, the subtree below needs no visit.
  if (nowActive == activeInHierarchy_) return;
  // Must be stored before the recursion, because the children read it through parent_.
  activeInHierarchy_ = nowActive;
  auto& sink = nowActive ? woken : stopped;
  for (auto& c : components_)
    if (!c->isDestroyed()) sink.push_back(c.get());
  for (auto& child : children_) child->RefreshActiveInHierarchy(woken, stopped);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Under an inactive parent this only records the wish: the refresh finds no change, and the
  // object turns active later, with its parent.
  activeSelf_ = value;
  std::vector<Component*> woken, stopped;
  RefreshActiveInHierarchy(woken, stopped);
  World::Stop(stopped);
  World::Wake(woken);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before waking, so the component can already reach its object and siblings. On an inactive
  // object the wake waits for a later refresh.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    std::vector<Component*> batch{raw};
    World::Wake(batch);
  }
}

// Hands ownership to the caller and clears the old link; dropping the result destroys the object.
// Null means it had neither a parent nor a scene holding it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
  }
  return scene_ ? scene_->TakeRoot(this) : nullptr;
}

void GameObject::SetParentObject(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // An object placed under its own descendant would form a ring of owners cut off from any scene.
  if (newParent && newParent->transform_.IsChildOf(&transform_)) {
    Log::Error("SetParent: '{0}' cannot become a child of its own descendant '{1}'", name_, newParent->name());
    return;
  }
  // Pose and scene are read before detaching, since both are found through the parent chain that
  // the detach cuts.
  const Vector3 worldPos = transform_.position();
  const Quaternion worldRot = transform_.rotation();
  const Vector3 worldScale = transform_.lossyScale();
  Scene* oldScene = scene();

  std::unique_ptr<GameObject> self = DetachFromOwner();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else if (oldScene) {
    oldScene->AddRoot(std::move(self));
  }
  transform_.MarkDirty();
  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3(1);
    // A world scale of 6 under a parent scale of 2 gives a local 3; an axis where the parent is 0
    // keeps the world value.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z)});
  }
  std::vector<Component*> woken, stopped;
  RefreshActiveInHierarchy(woken, stopped);
  World::Stop(stopped);
  World::Wake(woken);
}

int GameObject::SiblingIndex() const {
  // With no parent and no scene, the object's own children stand in as a list that cannot contain
  // it, so the result is 0.
  const auto& siblings = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::MoveToSiblingIndex(int index) {
  auto* siblings = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (!siblings) return;
  const int from = SiblingIndex();
  // The index is the final position, counted after removal: in A, B, C, moving A to 1 gives B, A,
  // C. Larger values clamp to the last place.
  const int to = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
  if (from == to) return;
  auto self = std::move((*siblings)[static_cast<size_t>(from)]);
  siblings->erase(siblings->begin() + from);
  siblings->insert(siblings->begin() + to, std::move(self));
}

namespace {
template <class Pred>
void CollectObjects(Pred&& pred, std::vector<GameObject*>& out, bool firstOnly) {
  for (Scene* scene : Engine::Scenes().AllLiveScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      root->Walk([&](GameObject& go) {
        if (firstOnly && !out.empty()) return false;
        // Returning false drops the whole subtree, so the searches by name and tag never yield an
        // inactive object.
        if (!go.activeInHierarchy()) return false;
        if (pred(go)) out.push_back(&go);
        return true;
      });
      if (firstOnly && !out.empty()) return;
    }
  }
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  std::vector<GameObject*> found;
  CollectObjects([&](GameObject& go) { return go.name() == name; }, found, true);
  return found.empty() ? nullptr : found.front();
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  CollectObjects([&](GameObject& go) { return go.tag() == tag; }, found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  CollectObjects([&](GameObject& go) { return go.tag() == tag; }, found, false);
  return found;
}

void Destroy(Object* target) {
  if (target) World::QueueDestroy(target);
}

void DestroyImmediate(Object* target) {
  if (target) World::DestroyNow(target);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '{0}'", object->name());
    return;
  }
  Engine::Scenes().MoveToPersistent(object);
}

}  // namespace eng
