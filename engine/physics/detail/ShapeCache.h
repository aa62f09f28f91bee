#pragma once
// Colliders whose Bullet shapes would come out the same share one: a board of sixty like
// plates builds one hull (with its face data, which is the dear part), and a board loaded
// again finds its shapes still built. A shape stays alive while any collider uses it, even
// past the cache; once no collider does, the cache keeps it for a while, up to a number of
// such idle shapes, and lets the longest idle go first.
//
// Shapes are never changed once built, so sharing one between collision objects is safe.
#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

class btConvexShape;

namespace eng::detail {

enum class ShapeKind : uint8_t { Sphere, Capsule, Box, Hull };

// What a shape is made of, in the numbers of its world-scaled size: equal keys, equal shapes.
struct ShapeKey {
  ShapeKind kind = ShapeKind::Sphere;
  boost::container::small_vector<float, 8> numbers;

  bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
  size_t operator()(const ShapeKey& key) const;
};

class ShapeCache {
 public:
  using Builder = std::function<std::unique_ptr<btConvexShape>(const ShapeKey&)>;

  static constexpr size_t kDefaultIdleLimit = 256;

  explicit ShapeCache(size_t idleLimit = kDefaultIdleLimit);
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The shape for this key: the one in use already, one kept idle, or a new one from
  // `build` (which may give null: nothing is kept then).
  std::shared_ptr<btConvexShape> Get(const ShapeKey& key, const Builder& build);

  // Lets every shape no collider uses go now.
  void ReleaseIdle();

  size_t size() const { return entries_.size(); }
  size_t idleCount() const { return idle_.size(); }
  size_t idleLimit() const { return idleLimit_; }

 private:
  struct Entry {
    const ShapeKey* key = nullptr;
    std::shared_ptr<btConvexShape> shape;  // the cache's own hold
    std::weak_ptr<btConvexShape> users;    // what colliders hold, while any does
    std::list<Entry*>::iterator idleAt;    // valid while idle
    bool idle = false;
  };

  std::shared_ptr<btConvexShape> Lend(Entry& entry);
  // The last collider let go of the entry's shape.
  void BecameIdle(Entry& entry);
  void Evict(Entry& entry);

  size_t idleLimit_;
  std::unordered_map<ShapeKey, Entry, ShapeKeyHash> entries_;
  std::list<Entry*> idle_;  // longest idle first
  // Lent shapes may outlive the cache; they tell it of their release only while it lives.
  std::shared_ptr<ShapeCache*> alive_;
};

}  // namespace eng::detail
