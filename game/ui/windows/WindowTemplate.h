#pragma once
// A template the window system creates windows from: the recipe that builds the window's
// hierarchy, and the class of the window on its root, so the system can tell which
// templates make a window of a requested class (that class or one derived from it) without
// building any of them.
#include <utility>

#include "engine/core/Prefab.h"

namespace VelkGames::Systems::Windows {

class WindowTemplate {
 public:
  // `prefab` must put a window of class W on its root.
  template <class W>
  static WindowTemplate Of(eng::Prefab prefab) {
    return WindowTemplate(std::move(prefab), &ThrowAs<W>);
  }

  // True when the window this template makes is a T (the class itself or one derived from it).
  template <class T>
  bool Makes() const {
    // C++ keeps the class hierarchy only in its exception machinery: a thrown W* is caught
    // as T* exactly when T is a public base of W (or W itself).
    try {
      throwAs_();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  }

  const eng::Prefab& prefab() const { return prefab_; }

 private:
  WindowTemplate(eng::Prefab prefab, void (*throwAs)()) : prefab_(std::move(prefab)), throwAs_(throwAs) {}
  template <class W>
  static void ThrowAs() {
    throw static_cast<W*>(nullptr);
  }

  eng::Prefab prefab_;
  void (*throwAs_)();
};

}  // namespace VelkGames::Systems::Windows
