// Playback time of a clip: how a running time maps into the clip for each wrap mode, and which events a step
// of time passes. Both players (Animator and the legacy Animation) share these rules, so an event fires exactly
// once each time its time is passed, also when one frame jumps over it or over the end of a loop.
#pragma once

#include <functional>

namespace engine {

class AnimationClip;
struct AnimationEvent;

// Default follows the clip's own loop flag. Once plays to the end and stops; ClampForever holds the last pose and
// keeps playing; PingPong runs forth and back.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

WrapMode EffectiveWrap(WrapMode mode, const AnimationClip& clip);

// The time inside the clip for a running time `t` >= 0.
float LocalTime(double t, const AnimationClip& clip, WrapMode wrap);

// Calls `fire` for every event passed when the running time goes from `from` to `to` (from < to): the interval
// is (from, to], or [from, to] when `includeFrom` (the first step after a clip starts, so an event at 0 fires).
void ForEachEventPassed(const AnimationClip& clip, WrapMode wrap, double from, double to, bool includeFrom,
                        const std::function<void(const AnimationEvent&)>& fire);

}  // namespace engine
