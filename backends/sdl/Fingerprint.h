#pragma once
// A 64-bit FNV-1a hash fed value by value: two frames whose drawing inputs hash alike draw
// alike (a collision is as likely as 1 in 2^64).
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/base/Math.h"

namespace eng::sdl {

class Fingerprint {
 public:
  template <class T>
    requires std::is_trivially_copyable_v<T>
  Fingerprint& Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ull;
    return *this;
  }
  Fingerprint& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace eng::sdl
