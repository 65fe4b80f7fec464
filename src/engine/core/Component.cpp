// Component conveniences that reach through the owning object.
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

}  // namespace engine
