// Placing the mini-map's markers.
#include "game/scripting/minimap/MiniMap.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace parkwell {

namespace {

// Steps shared by both markers: the point in the first corner's frame over the corners' world difference,
// scaled by the map's size. Exact only while the first corner is neither turned nor scaled, since the point is
// taken in its frame and the difference in world terms. Returns false when a reference is missing.
bool PlaceMarker(const engine::Transform& self, engine::RectTransform* marker, engine::RectTransform* end2d,
                 engine::SceneObject* corner, engine::SceneObject* end3d, engine::Vec3& normalized,
                 engine::Vec3& mapped) {
  if (!marker || !end2d || !corner || !end3d) return false;
  const engine::Vec3 p = corner->transform().InverseTransformPoint(self.position());
  const engine::Vec3 d = end3d->transform().position() - corner->transform().position();
  normalized = {p.x / d.x, p.z / d.z, p.z / d.z};
  const engine::Vec2 e = end2d->anchoredPosition;
  mapped = {normalized.x * e.x, normalized.y * e.y, 0};
  marker->anchoredPosition = {mapped.x, mapped.y};
  return true;
}

}  // namespace

void MiniMap::Update() {
  engine::RectTransform* marker = playerInMap.get();
  if (!PlaceMarker(transform(), marker, map2dEnd.get(), map3dParent.get(), map3dEnd.get(), normalized, mapped)) {
    return;
  }
  // Clockwise on the map as the vehicle turns right.
  marker->transform().SetLocalEulerAngles({0, 0, 360 - transform().eulerAngles().y});
}

void MiniMapTarget::Update() {
  PlaceMarker(transform(), target.get(), target2dEnd.get(), target3dParent.get(), map3dEnd.get(), normalized, mapped);
}

ENGINE_REGISTER_TYPE(MiniMap) {
  type.Field("playerInMap", &MiniMap::playerInMap);
  type.Field("map2dEnd", &MiniMap::map2dEnd);
  type.Field("map3dParent", &MiniMap::map3dParent);
  type.Field("map3dEnd", &MiniMap::map3dEnd);
  type.Field("normalized", &MiniMap::normalized);
  type.Field("mapped", &MiniMap::mapped);
}

ENGINE_REGISTER_TYPE(MiniMapTarget) {
  type.Field("target", &MiniMapTarget::target);
  type.Field("target2dEnd", &MiniMapTarget::target2dEnd);
  type.Field("target3dParent", &MiniMapTarget::target3dParent);
  type.Field("map3dEnd", &MiniMapTarget::map3dEnd);
  type.Field("normalized", &MiniMapTarget::normalized);
  type.Field("mapped", &MiniMapTarget::mapped);
}

}  // namespace parkwell
