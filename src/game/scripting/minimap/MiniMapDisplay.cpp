// The heads-up mini-map: choosing the area, wiring the vehicle's marker and handing out target markers.
#include "game/scripting/minimap/MiniMapDisplay.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

float MiniMapArea::Extent() const {
  if (!corner || !end) return 0;
  const engine::Vec3 d = end->transform().position() - corner->transform().position();
  return std::abs(d.x * d.z);
}

void MiniMapDisplay::Start() {
  GameManager* gm = GameManager::Instance();
  for (MiniMapArea* candidate : world().FindObjectsOfType<MiniMapArea>()) {
    if (candidate->Extent() <= 0) {
      engine::log::Warn("the mini-map area '{}' needs two corners that differ in x and in z: it is left out",
                        candidate->sceneObject().name());
    } else if (!area_ || candidate->Extent() > area_->Extent()) {
      area_ = candidate;
    }
  }
  if (area_ && (!picture || !playerMarker || !mapEnd)) {
    engine::log::Error("the mini-map '{}' lacks its picture, player marker or far corner: it is hidden",
                       sceneObject().name());
  }
  if (!area_ || !gm || !gm->selectedVehicle || !picture || !playerMarker || !mapEnd) {
    area_ = nullptr;
    sceneObject().SetActive(false);
    return;
  }
  const engine::Vec3 d = area_->end->transform().position() - area_->corner->transform().position();
  engine::RectTransform* shape = picture->GetComponent<engine::RectTransform>();
  if (shape) {
    shape->sizeDelta.y = shape->sizeDelta.x * std::abs(d.z / d.x);
    mapEnd->anchoredPosition = shape->sizeDelta;
  }
  if (area_->picture) picture->sprite = area_->picture;

  MiniMap* map = gm->selectedVehicle->GetComponent<MiniMap>();
  if (!map) map = gm->selectedVehicle->AddComponent<MiniMap>();
  map->playerInMap = playerMarker;
  map->map2dEnd = mapEnd;
  map->map3dParent = area_->corner;
  map->map3dEnd = area_->end;
  BindTargets();
}

void MiniMapDisplay::Update() {
  if (!area_) return;
  GameManager* gm = GameManager::Instance();
  if (gm && gm->selectedLevel.get() != level_.get()) BindTargets();
  for (const Bound& b : bound_) {
    if (!b.marker) continue;
    const bool shown = b.target && b.target->sceneObject().activeInHierarchy();
    if (b.marker->sceneObject().activeSelf() != shown) b.marker->sceneObject().SetActive(shown);
  }
  // A target that is gone frees its marker (hidden above) for the next level's targets.
  std::erase_if(bound_, [](const Bound& b) { return !b.target || !b.marker; });
}

void MiniMapDisplay::BindTargets() {
  GameManager* gm = GameManager::Instance();
  level_ = gm ? gm->selectedLevel : engine::Ref<engine::SceneObject>();
  for (MiniMapTarget* target : world().FindObjectsOfType<MiniMapTarget>(true)) {
    if (target->target) continue;  // placed already, here or by its scene
    const engine::SceneObject& o = target->sceneObject();
    const auto& pool = o.CompareTag("Career") ? careerMarkers : o.CompareTag("Parking") ? parkingMarkers : goalMarkers;
    engine::RectTransform* marker = FreeMarker(pool);
    if (!marker) {
      engine::log::Warn("the mini-map has no marker left for '{}': it is not shown on the map", o.name());
      continue;
    }
    target->target = marker;
    target->target2dEnd = mapEnd;
    target->target3dParent = area_->corner;
    target->map3dEnd = area_->end;
    bound_.push_back({target, marker});
  }
}

engine::RectTransform* MiniMapDisplay::FreeMarker(const std::vector<engine::Ref<engine::RectTransform>>& pool) const {
  for (const auto& marker : pool) {
    if (!marker) continue;
    bool used = false;
    for (const Bound& b : bound_) used = used || b.marker.get() == marker.get();
    if (!used) return marker.get();
  }
  return nullptr;
}

ENGINE_REGISTER_TYPE(MiniMapArea) {
  type.Field("corner", &MiniMapArea::corner);
  type.Field("end", &MiniMapArea::end);
  type.Field("picture", &MiniMapArea::picture);
}

ENGINE_REGISTER_TYPE(MiniMapDisplay) {
  type.Field("picture", &MiniMapDisplay::picture);
  type.Field("playerMarker", &MiniMapDisplay::playerMarker);
  type.Field("mapEnd", &MiniMapDisplay::mapEnd);
  type.Field("careerMarkers", &MiniMapDisplay::careerMarkers);
  type.Field("parkingMarkers", &MiniMapDisplay::parkingMarkers);
  type.Field("goalMarkers", &MiniMapDisplay::goalMarkers);
}

}  // namespace parkwell
