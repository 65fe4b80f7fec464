// Wrapping running time into a clip and finding the events a step passes.
#include "engine/anim/ClipTime.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"

namespace engine {

WrapMode EffectiveWrap(WrapMode mode, const AnimationClip& clip) {
  if (mode != WrapMode::Default) return mode;
  return clip.loop ? WrapMode::Loop : WrapMode::Once;
}

float LocalTime(double t, const AnimationClip& clip, WrapMode wrap) {
  const double length = clip.length;
  if (length <= 0) return 0;
  switch (EffectiveWrap(wrap, clip)) {
    case WrapMode::Loop: {
      const double local = std::fmod(t, length);
      // The exact end of a loop shows the last pose, not the first, so a loop stopped there looks finished.
      return static_cast<float>(local == 0 && t > 0 ? length : local);
    }
    case WrapMode::PingPong: {
      const double phase = std::fmod(t, 2 * length);
      return static_cast<float>(phase <= length ? phase : 2 * length - phase);
    }
    default: return static_cast<float>(std::min(t, length));
  }
}

namespace {
bool Within(double x, double from, double to, bool includeFrom) {
  return (includeFrom ? x >= from : x > from) && x <= to;
}
}  // namespace

void ForEachEventPassed(const AnimationClip& clip, WrapMode wrap, double from, double to, bool includeFrom,
                        const std::function<void(const AnimationEvent&)>& fire) {
  if (clip.events.empty() || to < from) return;
  const double length = clip.length;
  const WrapMode mode = EffectiveWrap(wrap, clip);
  if (length <= 0 || mode == WrapMode::Once || mode == WrapMode::ClampForever) {
    const double end = std::min(to, std::max(length, 0.0));
    for (const AnimationEvent& e : clip.events) {
      if (Within(e.time, from, end, includeFrom)) fire(e);
    }
    return;
  }
  // Walk the passes of the clip that the step touches; in ping-pong every odd pass runs backwards.
  const bool pingPong = mode == WrapMode::PingPong;
  const long first = static_cast<long>(std::floor(from / length));
  const long last = static_cast<long>(std::floor(to / length));
  for (long pass = first; pass <= last; ++pass) {
    const bool backwards = pingPong && (pass % 2 != 0);
    const double base = pass * length;
    if (!backwards) {
      for (const AnimationEvent& e : clip.events) {
        // The start of a later forward pass is the end of the one before it: fired there already.
        if (pingPong && pass > 0 && e.time <= 0) continue;
        if (Within(base + e.time, from, to, includeFrom)) fire(e);
      }
    } else {
      for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it) {
        if (it->time >= length) continue;  // the turning point was the end of the forward pass
        if (Within(base + length - it->time, from, to, includeFrom)) fire(*it);
      }
    }
  }
}

}  // namespace engine
