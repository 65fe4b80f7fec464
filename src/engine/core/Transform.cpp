// Transform maths and the hierarchy moves.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Computes world values by recursing up the parent chain, and turns world values back into local
// ones when setting them. Setters finish with Changed(), which queues a watched transform on its
// world at most once until the world's list is taken. Parent pointer and child list describe the
// same link from both ends, so hierarchy moves update both.
Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  // Multiplies per axis and ignores rotation, so under a rotated, unevenly scaled parent it only
  // approximates the true shape.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::NoteWatchedChange() {
  if (changeQueued_) return;
  changeQueued_ = true;
  world().QueueWatchedChange(*this);
}

void Transform::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetRotation(const Quat& q) {
  // Removes the parent's rotation from the left; normalizing keeps rounding errors from building
  // up over repeated calls.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Changed();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetPositionAndRotationUnnoticed(const Vec3& p, const Quat& q) {
  const bool watched = watched_;
  // Changed() does nothing while the mark is off. A change queued earlier stays queued.
  watched_ = false;
  SetPositionAndRotation(p, q);
  watched_ = watched;
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Needs a non-zero scale on each axis up the chain, or the matrix has no inverse.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& p) const {
  // Scale, then rotation, then offset: with scale 2, no rotation and position x 5, point x 1
  // becomes 7.
  const Vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to zero has lost its coordinate, so 0 is returned instead of dividing by zero.
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  // A local delta is turned by the world rotation but not scaled.
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat q = EulerToQuat(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about world axes, on the right about the object's own.
    SetRotation(q * rotation());
  } else {
    localRotation_ = glm::normalize(localRotation_ * q);
    Changed();
  }
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  assert(!newParent || !newParent->IsChildOf(*this));  // a loop in the hierarchy is a programming error
  // World values must be read before the link changes, since they depend on the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  Changed();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
    // World scale 4 under a parent of scale 2 gives local scale 2; under a zero scale the world
    // value is kept as it is.
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    Changed();
  }
  sceneObject().OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return sceneObject().world().RootIndexOf(sceneObject());
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal: moving A to 5 in A, B, C clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    // The walk starts at the transform itself, so it counts as its own child; SetParent relies on
    // this to reject self-parenting.
    if (t == &other) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts and "." stay at the current level, so "a//b" equals "a/b", and an empty path
    // returns this transform.
    if (name.empty() || name == ".") continue;
    const Transform* next = nullptr;
    for (const Transform* c : current->children_) {
      if (c->sceneObject().name() == name) {
        // The first child of that name wins; a later namesake is not tried if the rest of the path
        // fails.
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
