/*
 * Gives each object a slot and bumps that slot's generation at birth and again at death, so an id
 * matches only during its own object's life.
 */
#include "engine/core/Object.h"

namespace eng {

namespace {
struct Registry {
  std::vector<uint32_t> generations{0};  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

Object::Object() {
  Registry& r = registry();
  if (!r.freeSlots.empty()) {
    id_.slot = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    id_.slot = static_cast<uint32_t>(r.generations.size());
    r.generations.push_back(0);
  }
  // A fresh slot starts at 1, its object's death makes it 2, and the next owner gets 3.
  id_.generation = ++r.generations[id_.slot];
}

Object::~Object() {
  Registry& r = registry();
  ++r.generations[id_.slot];  // every handle to this object now reads as empty
  r.freeSlots.push_back(id_.slot);
}

bool Object::IsAlive(ObjectId id) {
  const Registry& r = registry();
  return id.generation != 0 && id.slot < r.generations.size() && r.generations[id.slot] == id.generation;
}

}  // namespace eng
