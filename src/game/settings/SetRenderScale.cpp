// SetRenderScale: the stored render scale, shown on its row of options and applied to the engine.
#include "game/settings/SetRenderScale.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuServices.h"

namespace parkwell {

namespace {

constexpr int kFullScale = 100;
constexpr int kSmallestScale = 25;

}  // namespace

int StoredRenderScale(const engine::SettingsStore& store) {
  if (!store.HasKey(keys::kRenderScale)) return kFullScale;
  return std::clamp(store.GetInt(keys::kRenderScale), kSmallestScale, kFullScale);
}

void ApplyRenderScale(engine::World& world, int percent) {
  if (auto* render = world.GetSystem<engine::RenderSystem>()) {
    render->screen().SetRenderScale(static_cast<float>(std::clamp(percent, kSmallestScale, kFullScale)) / 100.0f);
  }
}

// Each time the screen opens it shows what is stored (the other scene or the first start may have changed it).
void SetRenderScale::OnEnable() { ShowChoice(StoredRenderScale(prefs())); }

void SetRenderScale::OnChangeRenderScale(int _percent) {
  const int percent = std::clamp(_percent, kSmallestScale, kFullScale);
  prefs().SetInt(keys::kRenderScale, percent);
  ApplyRenderScale(world(), percent);
  ShowChoice(percent);
  menu::Click();
}

void SetRenderScale::ShowChoice(int percent) {
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i]) marks[i]->SetActive(i < percents.size() && percents[i] == percent);
  }
}

ENGINE_REGISTER_TYPE(SetRenderScale) {
  type.Field("percents", &SetRenderScale::percents);
  type.Field("marks", &SetRenderScale::marks);
  type.Method("OnChangeRenderScale", &SetRenderScale::OnChangeRenderScale);
}

}  // namespace parkwell
