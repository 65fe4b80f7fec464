// An animation clip: curves over time for parts of an object tree (local position, rotation as Euler degrees,
// scale, the active flag of a child, a material colour, a named component property) and events that call an
// operation by name at set times. Clips are shared, immutable assets loaded from assets/Animations/<name>.json.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

namespace engine {

class PoseBlender;

enum class BindingKind { Position, Rotation, Scale, Active, Property };

struct CurveBinding {
  std::string path;                 // of the animated object below the animated root; "" is the root itself
  BindingKind kind = BindingKind::Position;
  std::string component;            // Property: the component's type name
  std::string property;             // Property: the animatable property's name
  const TypeInfo* componentType = nullptr;
  AnimatedProperty setter;
  AnimationCurve curve;
  std::string key;                  // what it animates, so clips that animate the same thing blend together
};

struct AnimationEvent {
  float time = 0;
  std::string function;             // an operation of a behaviour on the animated object
  Value argument;                   // none, int, float or string
};

class AnimationClip : public Asset {
 public:
  float length = 0;
  bool loop = false;
  std::vector<CurveBinding> bindings;
  std::vector<AnimationEvent> events;  // ascending time

  // The name states and Play() use: the last part of the asset name ("Animations/Doors/Open" is "Open").
  std::string name() const;

  // Adds every curve's value at `localTime` (already wrapped into [0, length]) to the blend with `weight`.
  void Sample(float localTime, float weight, PoseBlender& pose) const;
  // Builds a binding's identity key; the loader and code-built clips call it once per binding.
  static std::string KeyOf(const CurveBinding& binding);
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
