// Canvas, scaler, canvas groups, raycaster and rect mask: the small components that shape a UI tree.
#include "engine/ui/Canvas.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

// Registers the fields of the canvas components and does the arithmetic that scales and places a
// UI tree. Canvas::RootPlacement takes the window size from UiSystem and the factor from
// CanvasScaler::ScaleFor to map canvas units to window pixels. GroupStateOf combines the canvas
// groups on an object and its ancestors. A canvas is known to UiSystem from OnEnable until
// OnDisable.
template <>
struct EnumNames<ScaleMode> {
  static constexpr std::pair<const char*, ScaleMode> values[] = {
      {"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
};

ENGINE_REGISTER_TYPE(Canvas) { type.Field("sortingOrder", &Canvas::sortingOrder); }

ENGINE_REGISTER_TYPE(CanvasScaler) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  type.Field("referenceResolution", &CanvasScaler::referenceResolution);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  type.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

ENGINE_REGISTER_TYPE(CanvasGroup) {
  type.Field("alpha", &CanvasGroup::alpha);
  type.Field("interactable", &CanvasGroup::interactable);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

ENGINE_REGISTER_TYPE(GraphicRaycaster) {
  type.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

ENGINE_REGISTER_TYPE(RectMask2D) {}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, or the canvas would find itself.
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->sceneObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler) return 1;
  const Vec2 screen = UiSystem::Of(world()).screenSize();
  return scaler->ScaleFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

UiPlacement Canvas::RootPlacement() const {
  const Vec2 screen = UiSystem::Of(world()).screenSize();
  const float s = scaleFactor();
  const Vec2 size = screen / s;
  // Canvas units are y up with the origin at the canvas centre; window pixels are y down from the top left.
  Affine2 m(1.0f);
  // The matrix is filled by column. In a 2560x1440 window with s = 2, the top right corner (640,
  // 360) maps to x = 2 * 640 + 1280 = 2560 and y = -2 * 360 + 720 = 0.
  m[0] = glm::vec3(s, 0, 0);
  m[1] = glm::vec3(0, -s, 0);
  m[2] = glm::vec3(screen.x * 0.5f, screen.y * 0.5f, 1);
  return {m, {-size * 0.5f, size * 0.5f}, true};
}

void Canvas::OnEnable() { UiSystem::Of(world()).AddCanvas(*this); }
void Canvas::OnDisable() { UiSystem::Of(world()).RemoveCanvas(*this); }

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // Keeps zero and negative sizes out of the division and the logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float logW = std::log2(screenWidth / referenceResolution.x);
  const float logH = std::log2(screenHeight / referenceResolution.y);
  const float match = Clamp01(matchWidthOrHeight);
  // Blending logarithms makes doubling and halving cancel out. A 2560x720 window against 1280x720
  // gives logW 1 and logH 0, so a match of 0.5 yields 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

GroupState GroupStateOf(const SceneObject& object) {
  GroupState state;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* group = t->sceneObject().GetComponent<CanvasGroup>();
    if (!group) continue;
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    // The group's own values are already counted; only those above it are left out. Alpha 0.5
    // under a parent of 0.5 gives 0.25, or 0.5 with this flag set.
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace engine
