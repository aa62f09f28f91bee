#include "engine/physics/detail/ShapeCache.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <boost/container_hash/hash.hpp>

namespace eng::detail {

size_t ShapeKeyHash::operator()(const ShapeKey& key) const {
  size_t seed = static_cast<size_t>(key.kind);
  // std::hash gives 0 and -0 the same value, as == holds them equal.
  for (float number : key.numbers) boost::hash_combine(seed, std::hash<float>{}(number));
  return seed;
}

ShapeCache::ShapeCache(size_t idleLimit) : idleLimit_(idleLimit), alive_(std::make_shared<ShapeCache*>(this)) {}

ShapeCache::~ShapeCache() {
  // Shapes still lent stay with their colliders; their release no longer reaches here.
  alive_.reset();
}

std::shared_ptr<btConvexShape> ShapeCache::Get(const ShapeKey& key, const Builder& build) {
  if (auto found = entries_.find(key); found != entries_.end()) return Lend(found->second);
  std::unique_ptr<btConvexShape> shape = build(key);
  if (!shape) return nullptr;
  auto [at, inserted] = entries_.try_emplace(key);
  Entry& entry = at->second;
  entry.key = &at->first;
  entry.shape = std::move(shape);
  return Lend(entry);
}

std::shared_ptr<btConvexShape> ShapeCache::Lend(Entry& entry) {
  if (std::shared_ptr<btConvexShape> lent = entry.users.lock()) return lent;
  if (entry.idle) {
    idle_.erase(entry.idleAt);
    entry.idle = false;
  }
  // The colliders' share holds the shape itself too, so it outlives the cache if need be.
  std::weak_ptr<ShapeCache*> cache = alive_;
  std::shared_ptr<btConvexShape> lent(entry.shape.get(), [keep = entry.shape, cache, at = &entry](btConvexShape*) {
    if (std::shared_ptr<ShapeCache*> self = cache.lock()) (*self)->BecameIdle(*at);
  });
  entry.users = lent;
  return lent;
}

void ShapeCache::BecameIdle(Entry& entry) {
  entry.idle = true;
  entry.idleAt = idle_.insert(idle_.end(), &entry);
  while (idle_.size() > idleLimit_) Evict(*idle_.front());
}

void ShapeCache::Evict(Entry& entry) {
  idle_.erase(entry.idleAt);
  entries_.erase(entries_.find(*entry.key));
}

void ShapeCache::ReleaseIdle() {
  while (!idle_.empty()) Evict(*idle_.front());
}

}  // namespace eng::detail
