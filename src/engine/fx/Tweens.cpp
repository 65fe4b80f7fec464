// Advancing and landing tweens.
#include "engine/fx/Tweens.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// The value is read after any older slide on this owner is gone, so a replacement starts from
// wherever that one had got to.
TweenId Tweens::Slide(Ref<Object> owner, Vec2Access access, Vec2 target, float duration, TweenOptions options) {
  if (owner) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.owner == owner; });
  }
  Tween t{nextId_++, std::move(owner), std::move(access), Vec2(0), target, std::max(duration, 0.0f), 0,
          std::move(options)};
  t.from = t.access.get();
  // A tween that lands here never enters the list, so IsRunning is false for its id. It also keeps
  // zero durations away from the division in Advance.
  if (t.duration <= 0) {
    Land(t);
    return t.id;
  }
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

void Tweens::Land(Tween& t) {
  t.access.set(t.to);  // exactly the target, not the last step of the easing
  if (t.options.onComplete) t.options.onComplete();
}

void Tweens::Kill(TweenId id, bool complete) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
  if (it == tweens_.end()) return;
  // Taken out of the list before landing, because the completion may call Slide or Kill and change
  // the list under the iterator.
  Tween t = std::move(*it);
  tweens_.erase(it);
  if (complete && t.owner) Land(t);
}

bool Tweens::IsRunning(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

void Tweens::Advance(const Time& time) {
  // Completions may start new tweens: take this frame's set out first, and keep what they add.
  std::vector<Tween> running;
  running.swap(tweens_);
  std::vector<Tween> finished;
  for (Tween& t : running) {
    // A tween whose owner is gone is dropped without calling its setter or completion.
    if (!t.owner) continue;
    t.elapsed += t.options.time == TweenTime::Real ? time.unscaledDeltaTime : time.deltaTime;
    if (t.elapsed >= t.duration) {
      finished.push_back(std::move(t));
      continue;
    }
    // With OutQuad, 0.5 s into a 2 s slide gives k = 1 - 0.75 * 0.75 = 0.4375, so a value going
    // from 10 to 30 stands at 18.75.
    const float k = Evaluate(t.options.ease, t.elapsed / t.duration);
    t.access.set(t.from + (t.to - t.from) * k);
    tweens_.push_back(std::move(t));
  }
  for (Tween& t : finished) Land(t);
}

}  // namespace engine
