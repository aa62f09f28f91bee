#pragma once
// The members a savable keeps in the save table, each under its key, in declaration order.
// A savable lists them in its DeclareSaved hook; the store reads and writes exactly these.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/save/SavedValue.h"

namespace VelkGames::Systems::Save {

class SavedMembers {
 public:
  using Field = std::variant<std::int32_t*, bool*, double*, Score::SavedScores*, TypeStack*>;
  struct Member {
    std::string key;
    Field field;
  };

  template <SavedKind T>
  void SavedAs(std::string key, T& field) {
    members_.push_back({std::move(key), &field});
  }

  const std::vector<Member>& members() const { return members_; }

 private:
  std::vector<Member> members_;
};

// The member's current value.
inline SavedValue ValueOf(const SavedMembers::Field& field) {
  return std::visit([](auto* member) { return SavedValue(*member); }, field);
}

inline const char* KindOf(const SavedMembers::Field& field) {
  return std::visit([](auto* member) { return SavedKindName<std::remove_pointer_t<decltype(member)>>(); }, field);
}

// The stored value in the member's own kind, when it fits the member (see FittedTo).
inline std::optional<SavedValue> FittedToMember(const SavedMembers::Field& field, const SavedValue& value) {
  return std::visit(
      [&](auto* member) -> std::optional<SavedValue> {
        using Kind = std::remove_pointer_t<decltype(member)>;
        if (auto fitted = FittedTo<Kind>(value)) return SavedValue(std::move(*fitted));
        return std::nullopt;
      },
      field);
}

// Sets the member from a value already fitted to its kind.
inline void Assign(const SavedMembers::Field& field, const SavedValue& fitted) {
  std::visit(
      [&](auto* member) {
        using Kind = std::remove_pointer_t<decltype(member)>;
        *member = std::get<Kind>(fitted);
      },
      field);
}

}  // namespace VelkGames::Systems::Save
