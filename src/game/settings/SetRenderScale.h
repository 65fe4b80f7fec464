// The render scale of the graphics screen: the world drawn at a share of the window's size and stretched over it,
// the UI still sharp at full size. Stored as "RenderScale" in per cent, applied at once, in both scenes.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

namespace parkwell {

// The stored render scale in per cent, 100 when the player never chose one, always within 25..100.
int StoredRenderScale(const engine::SettingsStore& store);
// Draws the world at `percent` of the window's width and height from the next frame on.
void ApplyRenderScale(engine::World& world, int percent);

class SetRenderScale : public engine::Behaviour {
 public:
  std::vector<int> percents = {100, 75, 50};  // the options, in the order of `marks`
  std::vector<engine::Ref<engine::SceneObject>> marks;  // each option's check mark, shown on the stored one

  void OnEnable() override;
  // Stores and applies the scale, with the click.
  void OnChangeRenderScale(int _percent);

 private:
  void ShowChoice(int percent);
};

}  // namespace parkwell
