// Gathers the weighted values of every clip that plays on one object tree this frame and writes the blend to
// the objects. Things no clip animates are left alone, so code and physics may still move them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct CurveBinding;
class SceneObject;

class PoseBlender {
 public:
  void Add(const CurveBinding& binding, const Vec4& value, float weight);
  // Writes the blend to the objects below `root` and starts a new, empty pose.
  void Apply(SceneObject& root);
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    const CurveBinding* binding;
    Vec4 sum{0};
    Quat rotation{0, 0, 0, 0};  // rotations blend as aligned quaternions, not as angles
    float weight = 0;
    float heaviest = -1;        // flags cannot be averaged: the heaviest clip decides
    Vec4 heaviestValue{0};
  };
  Entry& EntryFor(const CurveBinding& binding);
  static void Write(SceneObject& target, const Entry& entry);

  std::vector<Entry> entries_;
};

}  // namespace engine
