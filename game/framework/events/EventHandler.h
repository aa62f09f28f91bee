#pragma once
// One handler of one event type: a member function bound to the object it is called on, or
// a plain function. Two handlers are equal when they name the same function on the same
// object, so a component can unregister with a freshly built handler:
//
//   EventManager::RegisterHandler<ScrewUpEvent>(this, &ScrewSound::OnScrewUpEvent);
//   EventManager::UnregisterHandler<ScrewUpEvent>(this, &ScrewSound::OnScrewUpEvent);
//
// A handler takes the event as `const std::shared_ptr<E>&` (or `std::shared_ptr<E>`) when
// it may keep it, or as `const E&` when it only reads it.
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "game/framework/events/CustomEvent.h"

namespace VelkGames::Systems::EventSystem {

namespace detail {

template <class Member>
struct MemberOf;
template <class Class, class Signature>
struct MemberOf<Signature Class::*> {
  using type = Class;
};

// Calls `fn` with the event in whichever form it takes.
template <class EventType, class Fn, class... Object>
void CallWithEvent(const Fn& fn, const std::shared_ptr<EventType>& eventData, Object*... object) {
  if constexpr (std::is_invocable_v<const Fn&, Object*..., const std::shared_ptr<EventType>&>) {
    std::invoke(fn, object..., eventData);
  } else {
    std::invoke(fn, object..., *eventData);
  }
}

template <class EventType, class Fn, class... Object>
concept HandlerFor = std::is_invocable_v<const Fn&, Object*..., const std::shared_ptr<EventType>&> ||
                     std::is_invocable_v<const Fn&, Object*..., const EventType&>;

// Large enough for any member function pointer (two words on the Itanium ABI).
struct AnyClass;
inline constexpr std::size_t kFunctionBytes = sizeof(void (AnyClass::*)());

}  // namespace detail

template <EventClass EventType>
class EventHandler {
 public:
  using EventPtr = std::shared_ptr<EventType>;

  // `member` is called on `object`; `object` may be of a class derived from the member's.
  template <class Object, class Member>
    requires std::is_member_function_pointer_v<Member> &&
             std::is_convertible_v<Object*, typename detail::MemberOf<Member>::type*>
  EventHandler(Object* object, Member member) {
    using Class = typename detail::MemberOf<Member>::type;
    static_assert(detail::HandlerFor<EventType, Member, Class>,
                  "the member function must take the event as const std::shared_ptr<E>& or const E&");
    if (object == nullptr) throw std::invalid_argument("an event handler needs the object its member function is called on");
    if (member == nullptr) throw std::invalid_argument("an event handler needs a member function");
    // Stored as the member's own class, so `this` of a derived class and of the class
    // itself name the same handler.
    Class* target = object;
    object_ = const_cast<void*>(static_cast<const void*>(target));
    StoreFunction(member);
    invoke_ = &InvokeMember<Class, Member>;
  }

  template <class Function>
    requires std::is_function_v<Function>
  explicit EventHandler(Function* function) {
    static_assert(detail::HandlerFor<EventType, Function*>,
                  "the function must take the event as const std::shared_ptr<E>& or const E&");
    if (function == nullptr) throw std::invalid_argument("an event handler needs a function");
    StoreFunction(function);
    invoke_ = &InvokeFunction<Function*>;
  }

  // An empty handler: names nothing, calls nothing, equals no other handler but an empty one.
  EventHandler() = default;

  explicit operator bool() const { return invoke_ != nullptr; }

  void operator()(const EventPtr& eventData) const {
    if (invoke_) invoke_(*this, eventData);
  }

  friend bool operator==(const EventHandler& a, const EventHandler& b) {
    return a.object_ == b.object_ && a.invoke_ == b.invoke_ &&
           std::memcmp(a.function_, b.function_, sizeof(a.function_)) == 0;
  }

 private:
  using Invoker = void (*)(const EventHandler&, const EventPtr&);

  template <class Fn>
  void StoreFunction(Fn fn) {
    static_assert(sizeof(Fn) <= sizeof(function_) && std::is_trivially_copyable_v<Fn>);
    std::memcpy(function_, &fn, sizeof(Fn));
  }
  template <class Fn>
  Fn LoadFunction() const {
    Fn fn;
    std::memcpy(&fn, function_, sizeof(Fn));
    return fn;
  }

  template <class Class, class Member>
  static void InvokeMember(const EventHandler& self, const EventPtr& eventData) {
    detail::CallWithEvent(self.LoadFunction<Member>(), eventData, static_cast<Class*>(self.object_));
  }
  template <class Fn>
  static void InvokeFunction(const EventHandler& self, const EventPtr& eventData) {
    detail::CallWithEvent(self.LoadFunction<Fn>(), eventData);
  }

  void* object_ = nullptr;
  // The invoker is made per (class, function type), so it tells apart two functions whose
  // pointer bytes happen to match but belong to different classes.
  Invoker invoke_ = nullptr;
  // Zeroed first: equality compares all of it, also for a function shorter than the buffer.
  alignas(void*) unsigned char function_[detail::kFunctionBytes]{};
};

}  // namespace VelkGames::Systems::EventSystem
