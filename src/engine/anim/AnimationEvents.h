// Delivering a clip's events: the named operation is called on every behaviour of the animated object that has
// it, with the event's argument. A clip's events are checked against the receivers when they fire, since one
// clip may play on objects of different kinds.
#pragma once

namespace engine {

class SceneObject;
struct AnimationEvent;

// Returns how many behaviours received it; none is logged, as it is almost always a misspelt name.
int SendAnimationEvent(SceneObject& target, const AnimationEvent& event);

}  // namespace engine
