#pragma once
// A node of a scene: a name, a tag, a layer, an active flag, a transform, its components and
// its children. A scene owns its root objects; an object owns its components and children.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
class Scene;

class GameObject final : public Object {
 public:
  // New objects go to the scene being built, or else the active scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  // Changes whenever any object's layer changes (queries filtered by layer may then differ).
  static unsigned long long layerVersion();

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool isPendingDestroy() const { return destroyQueued_; }

  Scene* scene() const;
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  // Adds a component; it wakes at once when this object is active in the hierarchy.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Depth-first walk, this object first; stops descending where visit returns false.
  template <class F> void Walk(F&& visit);

  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Transform;
  friend class Scene;
  friend class World;
  friend class SceneManager;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  void SetParentObject(GameObject* newParent, bool worldPositionStays);
  std::unique_ptr<GameObject> DetachFromOwner();
  int SiblingIndex() const;
  void MoveToSiblingIndex(int index);
  void RefreshActiveInHierarchy(std::vector<Component*>& woken, std::vector<Component*>& stopped);

  Transform transform_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool dying_ = false;  // its destruction has begun: nested destroys of its subtree wait for it
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object or a component at the end of the frame (a no-op for null).
void Destroy(Object* target);
// Destroys at once. Prefer Destroy: nothing may be mid-call on the target.
void DestroyImmediate(Object* target);
// Moves a root object into the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace eng

#include "engine/core/Component.h"

namespace eng {

template <class T> T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->isDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->isDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  const_cast<GameObject*>(this)->Walk([&](GameObject& go) {
    if (!includeInactive && !go.activeInHierarchy()) return false;
    for (T* t : go.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->parent_) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class F> void GameObject::Walk(F&& visit) {
  if (!visit(*this)) return;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit);
}

}  // namespace eng
