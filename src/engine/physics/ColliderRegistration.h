// Scene-file fields shared by every collider type, and settings written through their counting wrapper.
#pragma once

#include <string>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace engine {

template <class C, class T, class D>
void SettingField(TypeBuilder<C>& type, std::string name, ColliderSetting<T> D::*member) {
  type.template Property<T>(std::move(name), [member](C& c, const T& value) { c.*member = value; });
}

template <class C>
void ColliderFields(TypeBuilder<C>& type) {
  SettingField(type, "enabled", &Collider::enabled);
  SettingField(type, "isTrigger", &Collider::isTrigger);
  type.Field("friction", &Collider::friction);
  type.Field("bounciness", &Collider::bounciness);
  type.Field("detectLayers", &Collider::detectLayers);
}

}  // namespace engine
