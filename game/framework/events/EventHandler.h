#pragma once
// One handler of one event type: a member function bound to the object it is called on, or
// a plain function. Two handlers are equal when they name the same function on the same
// object, so a component can unregister with a freshly built handler:
//
//   EventManager::RegisterHandler<ScrewUpEvent, &ScrewSound::OnScrewUpEvent>(this);
//   EventManager::UnregisterHandler<ScrewUpEvent, &ScrewSound::OnScrewUpEvent>(this);
//
// The member may also be given at run time, RegisterHandler<ScrewUpEvent>(this, member);
// the two forms name the same handler. Named at compile time, the member is called straight
// from the send's walk (one indirect call a handler rather than two), which is why the game
// uses that form.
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

// Whether `fn` takes the event as a shared pointer (it may keep it) rather than by reference.
template <class EventType, class Fn, class... Object>
inline constexpr bool KeepsEvent = std::is_invocable_v<const Fn&, Object*..., const std::shared_ptr<EventType>&>;

// Calls `fn` with the event in whichever form it takes. `owner` owns `event`; it is only
// read by a function that keeps the event, and may be null for the others.
template <class EventType, class Fn, class... Object>
void CallWithEvent(const Fn& fn, const EventType& event, const std::shared_ptr<EventType>* owner,
                   Object*... object) {
  if constexpr (KeepsEvent<EventType, Fn, Object...>) {
    std::invoke(fn, object..., *owner);
  } else {
    std::invoke(fn, object..., event);
  }
}

template <class EventType, class Fn, class... Object>
concept HandlerFor = std::is_invocable_v<const Fn&, Object*..., const std::shared_ptr<EventType>&> ||
                     std::is_invocable_v<const Fn&, Object*..., const EventType&>;

// Large enough for any member function pointer (two words on the Itanium ABI).
struct AnyClass;
inline constexpr std::size_t kFunctionBytes = sizeof(void (AnyClass::*)());

// One address per (class, function type): tells apart two functions whose pointer bytes
// happen to match but belong to different classes, whichever way the handler was built.
template <class Class, class Function>
struct FunctionKind {
  static constexpr char id = 0;
};

}  // namespace detail

template <EventClass EventType>
class EventHandler {
 public:
  using EventPtr = std::shared_ptr<EventType>;

  // What a handler list keeps of a handler: the object, the function, its kind and how to
  // call it. Equal when they name the same function on the same object (how it is called
  // does not matter); empty when default-made.
  class Stored {
   public:
    explicit operator bool() const { return invoke_ != nullptr; }
    // `owner` (which owns `event`) may be null unless the function keeps events.
    void Deliver(const EventType& event, const EventPtr* owner) const {
      if (invoke_) invoke_(*this, event, owner);
    }
    friend bool operator==(const Stored& a, const Stored& b) {
      return a.object_ == b.object_ && a.kind_ == b.kind_ &&
             std::memcmp(a.function_, b.function_, sizeof(a.function_)) == 0;
    }

   private:
    friend class EventHandler;
    using Invoker = void (*)(const Stored&, const EventType&, const EventPtr*);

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
    static void InvokeMember(const Stored& self, const EventType& event, const EventPtr* owner) {
      detail::CallWithEvent(self.LoadFunction<Member>(), event, owner, static_cast<Class*>(self.object_));
    }
    // The member is known here, so the call is a direct one the compiler may inline.
    template <class Class, auto Member>
    static void InvokeBound(const Stored& self, const EventType& event, const EventPtr* owner) {
      auto* object = static_cast<Class*>(self.object_);
      if constexpr (detail::KeepsEvent<EventType, decltype(Member), Class>) {
        (object->*Member)(*owner);
      } else {
        (object->*Member)(event);
      }
    }
    template <class Fn>
    static void InvokeFunction(const Stored& self, const EventType& event, const EventPtr* owner) {
      detail::CallWithEvent(self.LoadFunction<Fn>(), event, owner);
    }

    void* object_ = nullptr;
    Invoker invoke_ = nullptr;
    const char* kind_ = nullptr;  // &detail::FunctionKind<class, function type>::id
    // Zeroed first: equality compares all of it, also for a function shorter than the buffer.
    alignas(void*) unsigned char function_[detail::kFunctionBytes]{};
  };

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
    stored_.object_ = const_cast<void*>(static_cast<const void*>(target));
    stored_.StoreFunction(member);
    stored_.invoke_ = &Stored::template InvokeMember<Class, Member>;
    stored_.kind_ = &detail::FunctionKind<Class, Member>::id;
    keepsEvent_ = detail::KeepsEvent<EventType, Member, Class>;
  }

  // The handler of `Member` on `object`, called without going through a member pointer.
  template <auto Member, class Object>
    requires std::is_member_function_pointer_v<decltype(Member)>
  static EventHandler Bound(Object* object) {
    using Class = typename detail::MemberOf<decltype(Member)>::type;
    EventHandler handler(object, Member);
    handler.stored_.invoke_ = &Stored::template InvokeBound<Class, Member>;
    return handler;
  }

  template <class Function>
    requires std::is_function_v<Function>
  explicit EventHandler(Function* function) {
    static_assert(detail::HandlerFor<EventType, Function*>,
                  "the function must take the event as const std::shared_ptr<E>& or const E&");
    if (function == nullptr) throw std::invalid_argument("an event handler needs a function");
    stored_.StoreFunction(function);
    stored_.invoke_ = &Stored::template InvokeFunction<Function*>;
    stored_.kind_ = &detail::FunctionKind<void, Function*>::id;
    keepsEvent_ = detail::KeepsEvent<EventType, Function*>;
  }

  // An empty handler: names nothing, calls nothing, equals no other handler but an empty one.
  EventHandler() = default;

  explicit operator bool() const { return static_cast<bool>(stored_); }

  // True when the function takes the event as a shared pointer: the send must then hand it
  // the pointer that owns the event.
  bool KeepsEvent() const { return keepsEvent_; }
  const Stored& stored() const { return stored_; }

  void operator()(const EventPtr& eventData) const { stored_.Deliver(*eventData, &eventData); }
  void Deliver(const EventType& event, const EventPtr* owner) const { stored_.Deliver(event, owner); }

  friend bool operator==(const EventHandler& a, const EventHandler& b) { return a.stored_ == b.stored_; }

 private:
  Stored stored_;
  bool keepsEvent_ = false;  // follows from the function's type, so equality need not read it
};

}  // namespace VelkGames::Systems::EventSystem
