// A collider setting (enabled, isTrigger, a box's size...) that counts its writes. The physics step compares one
// number to know that no collider setting anywhere changed since the last step, and then leaves the colliders
// standing in the world alone instead of re-reading each one. Reads convert to the plain value.
#pragma once

#include <cstdint>

namespace engine {

namespace detail {
// Writes of every collider setting so far, in all worlds.
extern std::uint64_t colliderSettingWrites;
}  // namespace detail

template <class T>
class ColliderSetting {
 public:
  ColliderSetting(const T& value = T{}) : value_(value) {}  // NOLINT: a setting reads and writes like its value
  ColliderSetting& operator=(const T& value) {
    value_ = value;
    ++detail::colliderSettingWrites;
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT
  const T& get() const { return value_; }

 private:
  T value_;
};

}  // namespace engine
