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

// Sets the member to the stored value when both are of one kind; false (member unchanged)
// when they are not.
inline bool AssignIfSameKind(const SavedMembers::Field& field, const SavedValue& value) {
  return std::visit(
      [&](auto* member) {
        using Kind = std::remove_pointer_t<decltype(member)>;
        const Kind* stored = std::get_if<Kind>(&value);
        if (!stored) return false;
        *member = *stored;
        return true;
      },
      field);
}

}  // namespace VelkGames::Systems::Save
