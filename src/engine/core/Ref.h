// Ref<T>: a weak handle to an object or component (or an interface one of them implements). It reads empty
// once its target has been destroyed, so "a missing optional reference skips the step" is just `if (ref)`.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* target) {
    Assign(target);
  }
  Ref(const Ref& other) : block_(other.block_), ptr_(other.ptr_) { detail::Retain(block_); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Assign(other.get());
  }
  Ref(Ref&& other) noexcept : block_(other.block_), ptr_(other.ptr_) {
    other.block_ = nullptr;
    other.ptr_ = nullptr;
  }
  Ref& operator=(Ref other) noexcept {
    std::swap(block_, other.block_);
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~Ref() { detail::Release(block_); }

  T* get() const { return block_ && block_->target ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  template <class U>
  void Assign(U* target) {
    if (!target) return;
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, U>) {
      object = target;
    } else {
      object = dynamic_cast<const Object*>(target);  // an interface implemented by a component
    }
    if (!object) return;
    block_ = object->handleBlock();
    ptr_ = target;
    detail::Retain(block_);
  }

  HandleBlock* block_ = nullptr;
  T* ptr_ = nullptr;
};

}  // namespace engine
