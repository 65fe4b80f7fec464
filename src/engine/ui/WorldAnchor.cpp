// The world anchor: the point's screen position, in canvas units, and whether to show it.
#include "engine/ui/WorldAnchor.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void WorldAnchor::LateUpdate() {
  Camera* cam = camera.get();
  if (!cam) {
    if (auto* render = world().GetSystem<RenderSystem>()) {
      cam = render->mainCamera();
      if (!cam) cam = render->screenCamera();
    } else {
      // A world that draws nothing (a test, a server) still places the element for the camera it would draw.
      for (Camera* c : world().FindObjectsOfType<Camera>()) {
        if (c->enabled() && !c->targetTexture && (!cam || c->depth >= cam->depth)) cam = c;
      }
    }
  }
  auto* rect = GetComponent<RectTransform>();
  const Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
  bool shown = false;
  if (cam && rect && canvas) {
    const Vec2 size = UiSystem::Of(world()).screenSize();
    const Vec3 point = (target ? target->position() : worldPosition) + offset;
    screenPoint_ = cam->WorldToScreenPoint(point, static_cast<int>(size.x), static_cast<int>(size.y));
    const float distance = screenPoint_.z;
    shown = distance > cam->nearClipPlane && (maxDistance <= 0 || distance <= maxDistance);
    if (shown) {
      const float scale = std::max(canvas->scaleFactor(), 1e-4f);
      rect->anchoredPosition = Vec2(screenPoint_.x, screenPoint_.y) / scale;
      if (content && referenceDistance > 0) {
        const float k = std::clamp(referenceDistance / distance, minScale, maxScale);
        content->transform().SetLocalScale({k, k, 1});
      }
    }
  }
  visible_ = shown;
  if (content && content->activeSelf() != shown) content->SetActive(shown);
}

ENGINE_REGISTER_TYPE(WorldAnchor) {
  type.Field("target", &WorldAnchor::target);
  type.Field("worldPosition", &WorldAnchor::worldPosition);
  type.Field("offset", &WorldAnchor::offset);
  type.Field("camera", &WorldAnchor::camera);
  type.Field("content", &WorldAnchor::content);
  type.Field("maxDistance", &WorldAnchor::maxDistance);
  type.Field("referenceDistance", &WorldAnchor::referenceDistance);
  type.Field("minScale", &WorldAnchor::minScale);
  type.Field("maxScale", &WorldAnchor::maxScale);
}

}  // namespace engine
