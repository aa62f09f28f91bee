#pragma once
// A list whose ends meet: the neighbour before the first element is the last one, and the
// neighbour after the last is the first (a ring of waypoints, a carousel of pages).
#include <stdexcept>
#include <string>
#include <vector>

namespace VelkGames::Utilities {

template <class T>
class CircularList : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  // Element i − 1, or the last element when i is 0.
  T& GetBack(std::size_t i) {
    CheckIndex(i);
    return (*this)[i == 0 ? this->size() - 1 : i - 1];
  }
  const T& GetBack(std::size_t i) const { return const_cast<CircularList&>(*this).GetBack(i); }

  // Element i + 1, or element 0 when i is the last index.
  T& GetFront(std::size_t i) {
    CheckIndex(i);
    return (*this)[i + 1 == this->size() ? 0 : i + 1];
  }
  const T& GetFront(std::size_t i) const { return const_cast<CircularList&>(*this).GetFront(i); }

 private:
  // A neighbour of an element that is not in the list would silently wrap to a wrong one.
  void CheckIndex(std::size_t i) const {
    if (i >= this->size()) {
      throw std::out_of_range("CircularList: index " + std::to_string(i) + " is outside a list of " +
                              std::to_string(this->size()));
    }
  }
};

}  // namespace VelkGames::Utilities
