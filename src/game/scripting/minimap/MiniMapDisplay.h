// The mini-map on the heads-up display: which part of the world it shows, and the glue that puts the markers on
// the spawned vehicle and on the level's targets. The scene cannot name the vehicle or the level (both are made
// at run time), so the display finds them when it starts.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/scripting/minimap/MiniMap.h"

namespace parkwell {

// On an environment or an open world: the rectangle of the world its map picture shows. `corner` maps to the
// picture's bottom-left, `end` to its top-right; keep `corner` unturned and unscaled.
class MiniMapArea : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> corner;
  engine::Ref<engine::SceneObject> end;
  engine::SpritePtr picture;

  // The ground the area covers (x by z); zero while a corner is missing.
  float Extent() const;
};

// On the map of the heads-up display. With no area in the world (the parking lot) or no vehicle the map hides.
// Otherwise it takes the widest area (an open world that nests the city shows more than the city), shows its
// picture at its proportions (`picture` keeps its width), gives the vehicle a `MiniMap` on `playerMarker`, and
// hands each `MiniMapTarget` of the world a marker of its kind from the scene's pools: "Career" and "Parking"
// tagged targets get career and parking markers, any other a goal marker. Targets made later (a challenge
// started in the open world) are picked up when the level changes; a marker shows only while its target is
// active.
class MiniMapDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> picture;             // the map image; markers are placed from its bottom-left
  engine::Ref<engine::RectTransform> playerMarker;
  engine::Ref<engine::RectTransform> mapEnd;      // its position becomes the picture's size
  std::vector<engine::Ref<engine::RectTransform>> careerMarkers;
  std::vector<engine::Ref<engine::RectTransform>> parkingMarkers;
  std::vector<engine::Ref<engine::RectTransform>> goalMarkers;

  void Start() override;
  void Update() override;

  // The area shown, once started; null while the map is hidden.
  MiniMapArea* area() const { return area_.get(); }

 private:
  struct Bound {
    engine::Ref<MiniMapTarget> target;
    engine::Ref<engine::RectTransform> marker;
  };
  void BindTargets();
  engine::RectTransform* FreeMarker(const std::vector<engine::Ref<engine::RectTransform>>& pool) const;

  engine::Ref<MiniMapArea> area_;
  engine::Ref<engine::SceneObject> level_;  // the level the targets were last looked up for
  std::vector<Bound> bound_;
};

}  // namespace parkwell
