#pragma once
// A stack of classes, held by their full type names so that it saves and restores as it is
// (the game-state history). Names are turned back into classes through TypeRegistry.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/TypeName.h"

namespace VelkGames {

class TypeStack {
 public:
  TypeStack() = default;
  // Bottom first, the way entries() lists them.
  explicit TypeStack(std::vector<std::string> bottomToTop) : entries_(std::move(bottomToTop)) {}

  void Push(std::string fullTypeName) { entries_.push_back(std::move(fullTypeName)); }
  template <class T>
  void Push() { Push(FullTypeName<T>()); }

  // Empty when the stack is.
  std::optional<std::string> Pop() {
    if (entries_.empty()) return std::nullopt;
    std::string top = std::move(entries_.back());
    entries_.pop_back();
    return top;
  }
  const std::string* Peek() const { return entries_.empty() ? nullptr : &entries_.back(); }

  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }
  const std::vector<std::string>& entries() const { return entries_; }

  bool operator==(const TypeStack&) const = default;

 private:
  std::vector<std::string> entries_;
};

}  // namespace VelkGames
