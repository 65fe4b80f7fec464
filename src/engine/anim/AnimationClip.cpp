// Sampling clips into a pose.
#include "engine/anim/AnimationClip.h"

#include "engine/anim/PoseBlender.h"

namespace engine {

// Passes a clip's curve values to a pose blend and builds the text keys that identify what each
// binding animates.
std::string AnimationClip::name() const {
  const std::string& full = assetName();
  const auto slash = full.rfind('/');
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

void AnimationClip::Sample(float localTime, float weight, PoseBlender& pose) const {
  for (const CurveBinding& b : bindings) pose.Add(b, b.curve.Evaluate(localTime), weight);
}

std::string AnimationClip::KeyOf(const CurveBinding& b) {
  static constexpr const char* kKinds[] = {"position", "rotation", "scale", "active", "property"};
  // Indexed by the enum's value, so the names must stay in BindingKind's order. A rotation of
  // "Arm" gives "Arm|rotation".
  std::string key = b.path + "|" + kKinds[static_cast<int>(b.kind)];
  if (b.kind == BindingKind::Property) key += "|" + b.component + "|" + b.property;
  return key;
}

}  // namespace engine
