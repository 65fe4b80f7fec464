// Tweens: a value slid from where it is to a target over a duration, with easing, on scaled or real time.
// A tween reaches its value through a getter/setter pair, so it works on anything with an anchored position
// (the UI's RectTransform) without this module knowing its type. It stops when its owner is destroyed.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/Easing.h"

namespace engine {

struct Time;
class World;

using TweenId = std::uint64_t;

enum class TweenTime { Scaled, Real };

struct TweenOptions {
  TweenOptions(Ease e = Ease::OutQuad, TweenTime t = TweenTime::Scaled, std::function<void()> done = {})
      : ease(e), time(t), onComplete(std::move(done)) {}
  Ease ease;
  TweenTime time;
  std::function<void()> onComplete;  // after the value has landed on the target
};

struct Vec2Access {
  std::function<Vec2()> get;
  std::function<void(const Vec2&)> set;
};

// The anchored position of a UI element, whether it is a field or a getter/setter pair.
template <class T>
Vec2Access AnchoredPositionOf(T& element) {
  if constexpr (requires { element.anchoredPosition = Vec2(); }) {
    return {[&element] { return Vec2(element.anchoredPosition); },
            [&element](const Vec2& v) { element.anchoredPosition = v; }};
  } else {
    return {[&element] { return element.anchoredPosition(); },
            [&element](const Vec2& v) { element.SetAnchoredPosition(v); }};
  }
}

class Tweens {
 public:
  // Slides from the current value to `target`. A duration of 0 lands at once, inside the call. A new slide on
  // the same owner replaces the one running there (without its completion).
  TweenId Slide(Ref<Object> owner, Vec2Access access, Vec2 target, float duration, TweenOptions options = {});
  // Stops a tween; with `complete`, it first lands on its target and runs its completion.
  void Kill(TweenId id, bool complete = false);
  bool IsRunning(TweenId id) const;
  std::size_t count() const { return tweens_.size(); }

  void Advance(const Time& time);

 private:
  struct Tween {
    TweenId id;
    Ref<Object> owner;
    Vec2Access access;
    Vec2 from, to;
    float duration;
    float elapsed = 0;
    TweenOptions options;
  };
  static void Land(Tween& t);

  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
};

// Convenience: slide a UI element's anchored position using the world's tweens.
Tweens& TweensOf(World& world);

template <class T>
  requires std::derived_from<T, Object>
TweenId SlideAnchoredPosition(World& world, T& element, Vec2 target, float duration, TweenOptions options = {}) {
  return TweensOf(world).Slide(Ref<Object>(&element), AnchoredPositionOf(element), target, duration,
                               std::move(options));
}

}  // namespace engine
