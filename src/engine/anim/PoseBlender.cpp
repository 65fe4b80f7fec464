// Weighted blending of sampled curves and writing the result to transforms, flags and component properties.
#include "engine/anim/PoseBlender.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Sums weighted samples per animated target and turns each sum into one write. Add collects the
// samples of a frame; Apply writes the entries and clears them for the next. Samples belong
// together when their binding keys are equal. An entry points at the binding that created it, so
// that binding must stay alive until Apply, and the reference returned here holds only until
// another entry is added.
PoseBlender::Entry& PoseBlender::EntryFor(const CurveBinding& binding) {
  for (Entry& e : entries_) {
    if (e.binding->key == binding.key) return e;
  }
  entries_.push_back(Entry{&binding});
  return entries_.back();
}

void PoseBlender::Add(const CurveBinding& binding, const Vec4& value, float weight) {
  if (weight <= 0) return;
  Entry& e = EntryFor(binding);
  if (binding.kind == BindingKind::Rotation) {
    Quat q = EulerToQuat(Vec3(value));
    // q and -q are the same rotation, but opposite signs would cancel in the sum, so q is flipped
    // to the side of the sum so far.
    if (e.weight > 0 && glm::dot(e.rotation, q) < 0) q = -q;
    e.rotation = Quat(e.rotation.w + q.w * weight, e.rotation.x + q.x * weight, e.rotation.y + q.y * weight,
                      e.rotation.z + q.z * weight);
  }
  e.sum += value * weight;
  e.weight += weight;
  // On equal weights the value added first stays.
  if (weight > e.heaviest) {
    e.heaviest = weight;
    e.heaviestValue = value;
  }
}

void PoseBlender::Apply(SceneObject& root) {
  for (const Entry& e : entries_) {
    Transform* t = e.binding->path.empty() ? &root.transform() : root.transform().Find(e.binding->path);
    if (t) Write(t->sceneObject(), e);
  }
  entries_.clear();
}

void PoseBlender::Write(SceneObject& target, const Entry& e) {
  // Weights need not add up to 1: values 2 and 5 at weights 1 and 0.5 give 4.5 / 1.5 = 3. Add
  // drops weights of 0 or less, so the divisor is above 0.
  const Vec4 mean = e.sum / e.weight;
  Transform& t = target.transform();
  switch (e.binding->kind) {
    case BindingKind::Position: t.SetLocalPosition(Vec3(mean)); break;
    case BindingKind::Scale: t.SetLocalScale(Vec3(mean)); break;
    case BindingKind::Rotation: t.SetLocalRotation(glm::normalize(e.rotation)); break;
    case BindingKind::Active:
      if (target.activeSelf() != (e.heaviestValue.x > 0.5f)) target.SetActive(e.heaviestValue.x > 0.5f);
      break;
    case BindingKind::Property:
      for (const auto& c : target.components()) {
        if (e.binding->componentType && e.binding->componentType->isInstance(*c)) {
          e.binding->setter.set(*c, mean);
          break;
        }
      }
      break;
  }
}

}  // namespace engine
