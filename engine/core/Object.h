#pragma once
// Every scene object and component is an Object: it has a name and an identity that weak
// handles can check. Identities are a slot and a generation, so a handle to a destroyed
// object reads as empty even when its memory and slot are reused.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  ObjectId id() const { return id_; }
  // Unique per live object; stable for the object's life.
  uint64_t GetInstanceID() const { return (uint64_t(id_.slot) << 32) | id_.generation; }

  static bool IsAlive(ObjectId id);

 protected:
  std::string name_;

 private:
  ObjectId id_;
};

// A weak handle: reads as null once its target is destroyed. Copy freely, keep across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return (ptr_ && Object::IsAlive(id_)) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { ptr_ = nullptr; id_ = {}; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace eng
