// The root of everything that lives in a world and can be destroyed: scene objects and their components.
// Each object owns a small handle block that outlives it while handles point at it, so a Ref reads empty
// once the object is gone instead of dangling.
#pragma once

#include <cstdint>

namespace engine {

class Object;

// Shared between an object and every Ref to it. Single-threaded by design: the whole game runs on the
// main thread, so the count needs no atomics.
struct HandleBlock {
  Object* target = nullptr;
  std::uint32_t count = 0;  // Refs plus one for the living object
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleBlock* handleBlock() const { return block_; }
  std::uint64_t instanceId() const { return id_; }

 private:
  HandleBlock* block_;
  std::uint64_t id_;
};

namespace detail {
inline void Retain(HandleBlock* b) {
  if (b) ++b->count;
}
void Release(HandleBlock* b);
}  // namespace detail

}  // namespace engine
