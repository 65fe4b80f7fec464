// Where an object is: local position, rotation and scale relative to its parent, and the hierarchy itself.
// World values are computed from the chain of parents on demand, so there is no cache to go stale.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Changed();
  }
  void SetLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    Changed();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Changed();
  }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * kVecForward; }
  Vec3 right() const { return rotation() * kVecRight; }
  Vec3 up() const { return rotation() * kVecUp; }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const Vec3& delta, bool worldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& target, const Vec3& up = kVecUp);

  // Hierarchy. With worldPositionStays the object keeps its place in the world; otherwise its local values
  // are kept and it moves with the new parent. A null parent makes it a root of its parent's scene.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform& root();
  bool IsChildOf(const Transform& other) const;
  // A descendant by path of child names separated by '/', or null.
  Transform* Find(std::string_view path) const;

  // Marks the transform as one that a system keeps derived state for (the physics world's copy of a collider
  // standing in the world). From then on the first change of its local values or of its parent after each
  // World::TakeWatchedChanges() puts it on its world's list of changed watched transforms, so the system re-reads
  // only what lies under those. The mark stays for the transform's life: forgetting it would need the system to
  // outlive the transform.
  void Watch() { watched_ = true; }
  bool watched() const { return watched_; }
  // Sets the world pose without counting it as a watched change: for the watching system itself, writing a
  // pose it already knows (the physics step placing a body where the simulation moved it).
  void SetPositionAndRotationUnnoticed(const Vec3& p, const Quat& q);

 private:
  void Changed() {
    if (watched_) NoteWatchedChange();
  }
  void NoteWatchedChange();

  friend class SceneObject;
  friend class World;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  bool watched_ = false;
  bool changeQueued_ = false;  // on the world's list of changed watched transforms
  std::vector<Transform*> children_;
};

}  // namespace engine
