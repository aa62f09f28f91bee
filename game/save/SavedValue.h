#pragma once
// The kinds of value the main save table holds. A value keeps its kind through every save
// and read: an integer stays an integer, a double that happens to be 2.0 stays a double.
// Reading is a little kinder than writing: a whole-number double (a hand-edited "13.0",
// or another writer's) fits an integer member.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "game/app/SavedScores.h"
#include "game/framework/TypeStack.h"

namespace VelkGames::Systems::Save {

using SavedValue = std::variant<std::int32_t, bool, double, Score::SavedScores, TypeStack>;

template <class T>
concept SavedKind = std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, double> ||
                    std::is_same_v<T, Score::SavedScores> || std::is_same_v<T, TypeStack>;

// The main table: text key -> value; keys compare exactly.
using SaveData = std::map<std::string, SavedValue, std::less<>>;

// The kind as messages name it, with its article: "an integer".
template <SavedKind T>
constexpr const char* SavedKindName() {
  if constexpr (std::is_same_v<T, std::int32_t>) return "an integer";
  else if constexpr (std::is_same_v<T, bool>) return "a boolean";
  else if constexpr (std::is_same_v<T, double>) return "a double";
  else if constexpr (std::is_same_v<T, Score::SavedScores>) return "a SavedScores record";
  else return "a stack of classes";
}

inline const char* SavedKindName(const SavedValue& value) {
  return std::visit([](const auto& held) { return SavedKindName<std::decay_t<decltype(held)>>(); }, value);
}

// The stored value as a T, when it is one or fits one without loss.
template <SavedKind T>
std::optional<T> FittedTo(const SavedValue& value) {
  if (const T* same = std::get_if<T>(&value)) return *same;
  // A number written without a point (a hand-edited save, another writer) is still the
  // player's coins: every 32-bit integer is exactly a double.
  if constexpr (std::is_same_v<T, double>) {
    if (const std::int32_t* whole = std::get_if<std::int32_t>(&value)) return static_cast<double>(*whole);
  }
  if constexpr (std::is_same_v<T, std::int32_t>) {
    if (const double* real = std::get_if<double>(&value)) {
      if (std::isfinite(*real) && std::trunc(*real) == *real && *real >= std::numeric_limits<std::int32_t>::min() &&
          *real <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(*real);
    }
  }
  return std::nullopt;
}

// Whether a value can be written and read back as it is: JSON holds no infinity or NaN.
inline bool IsFinite(const SavedValue& value) {
  if (const double* real = std::get_if<double>(&value)) return std::isfinite(*real);
  if (const auto* scores = std::get_if<Score::SavedScores>(&value))
    return std::isfinite(scores->FinalScore) && std::isfinite(scores->BestScore);
  return true;
}

}  // namespace VelkGames::Systems::Save
