// Shared pieces of the animation tests: a behaviour that records the events it receives, a component with an
// animatable property, and clips or controllers built from JSON text.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace animfixtures {

// Receives animation events and notes each as "Name(arg)@frame".
class EventLog : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void Ping();
  void Count(int n);
  void Amount(float x);
  void Say(std::string_view s);
  int Times(const std::string& call) const;
};

// A component with one animatable float ("level") and one colour ("tint").
class Dial : public engine::Behaviour {
 public:
  float level = 0;
  engine::Vec4 tint{0};
};

// Throws LoadError like a file would.
engine::AnimationClipPtr ClipFromJson(const std::string& json, const std::string& name = "Animations/Test");
engine::AnimatorControllerPtr ControllerFromJson(const std::string& json, const std::string& assetsRoot);

}  // namespace animfixtures
