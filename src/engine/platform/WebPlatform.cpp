// The browser build's glue. Everything here is for emscripten only; the desktop build compiles an empty file.
#include "engine/platform/WebPlatform.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <string>
#include <system_error>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceTilt.h"
#include "engine/platform/PixelRatio.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/widgets/TouchButton.h"

#include <nlohmann/json.hpp>

namespace engine::web {

namespace {

struct State {
  World* world = nullptr;
  std::filesystem::path saveFolder;
  std::string lastSeen;  // sizes and times of the save folder's files at the last write-back
  float maxPixelRatio = -1, pixelBudget = -1;  // the quality's canvas limits the canvas was last sized by
};

State& state() {
  static State s;
  return s;
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
  if (!state().world || !(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) {
    return EM_FALSE;
  }
  EmscriptenOrientationChangeEvent orientation{};
  const int angle = emscripten_get_orientation_status(&orientation) == EMSCRIPTEN_RESULT_SUCCESS
                        ? orientation.orientationAngle
                        : 0;
  const Vec3 raw{static_cast<float>(e->accelerationIncludingGravityX),
                 static_cast<float>(e->accelerationIncludingGravityY),
                 static_cast<float>(e->accelerationIncludingGravityZ)};
  state().world->input().SetAcceleration(TiltFromDeviceMotion(raw, angle));
  return EM_FALSE;
}

// The save folder's files by name, size and change time: a commit that wrote anything changes it.
std::string Fingerprint(const std::filesystem::path& folder) {
  std::string print;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const long long time = entry.last_write_time(ec).time_since_epoch().count();
    print += entry.path().filename().string() + ":" + std::to_string(static_cast<unsigned long long>(entry.file_size(ec))) + ":" +
             std::to_string(time) + ";";
  }
  return print;
}

}  // namespace

void Start(World& world, const std::filesystem::path& saveFolder) {
  state().world = &world;
  state().saveFolder = saveFolder;
  state().lastSeen = Fingerprint(saveFolder);
  // Fingers arrive as SDL's finger events; the mouse events SDL would make of them as well would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
}

// A quality level chosen (or measured) with other canvas limits than the canvas was sized by: the page sizes
// its canvas again, as it does when the window is resized, and the game's screen and UI follow from that size.
void FollowQualityPixels() {
  auto* render = state().world->GetSystem<RenderSystem>();
  if (!render) return;
  const QualitySettings& q = render->quality();
  if (q.maxPixelRatio == state().maxPixelRatio && q.pixelBudget == state().pixelBudget) return;
  state().maxPixelRatio = q.maxPixelRatio;
  state().pixelBudget = q.pixelBudget;
  EM_ASM({ window.dispatchEvent(new Event('resize')); });
}

void AfterFrame() {
  if (!state().world) return;
  EM_ASM({ if (Module.parkwellFrame) Module.parkwellFrame(); });
  FollowQualityPixels();
  std::string print = Fingerprint(state().saveFolder);
  if (print == state().lastSeen) return;
  state().lastSeen = std::move(print);
  // The page's writer queues a write-back of the folder to IndexedDB (one at a time, the latest state last).
  EM_ASM({ if (Module.parkwellPersist) Module.parkwellPersist(); });
}

}  // namespace engine::web

// The canvas's pixels per page pixel (SDL sizes the canvas by this, see pixel-ratio.js): the device's ratio
// within the graphics quality's limits. Before the game has its world, the limits of the starting quality.
extern "C" EMSCRIPTEN_KEEPALIVE double parkwell_canvas_pixel_ratio(double deviceRatio, double pageWidth,
                                                                   double pageHeight) {
  engine::World* world = engine::web::state().world;
  auto* render = world ? world->GetSystem<engine::RenderSystem>() : nullptr;
  const engine::QualitySettings quality = render ? render->quality() : engine::QualitySettings{};
  engine::web::state().maxPixelRatio = quality.maxPixelRatio;
  engine::web::state().pixelBudget = quality.pixelBudget;
  return engine::CanvasPixelRatio(static_cast<float>(deviceRatio), static_cast<float>(pageWidth),
                                  static_cast<float>(pageHeight), quality.maxPixelRatio, quality.pixelBudget);
}

// For the page and its tests: a stored setting, read from the running game's store.
extern "C" EMSCRIPTEN_KEEPALIVE int parkwell_setting_int(const char* key) {
  engine::World* world = engine::web::state().world;
  return world ? world->prefs().GetInt(key) : 0;
}

// For the page's tests: a setting written and saved, as a choice in the settings screens is.
extern "C" EMSCRIPTEN_KEEPALIVE void parkwell_set_setting_int(const char* key, int value) {
  engine::World* world = engine::web::state().world;
  if (!world) return;
  world->prefs().SetInt(key, value);
  world->prefs().Commit();
}

// For the page's tests: the scene shown, the size of the game's screen in pixels, the on-screen driving buttons (each with its place on the screen in window
// pixels, whether a finger there would reach it and whether one holds it) and the interactable buttons of the menus and panels, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* parkwell_screen_state() {
  static std::string text;
  engine::World* world = engine::web::state().world;
  nlohmann::json state = {{"scene", world && world->activeScene() ? world->activeScene()->name : ""},
                          {"buttons", nlohmann::json::array()},
                          {"uiButtons", nlohmann::json::array()}};
  if (world) {
    const engine::Vec2 screen = engine::UiSystem::Of(*world).screenSize();
    state["screen"] = {screen.x, screen.y};
    if (auto* render = world->GetSystem<engine::RenderSystem>()) state["quality"] = render->quality().level;
    state["saveProblem"] = world->prefs().SaveProblem();
    for (engine::Button* button : world->FindObjectsOfType<engine::Button>()) {
      const auto* rect = button->sceneObject().GetComponent<engine::RectTransform>();
      if (!rect || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
      const engine::UiRect r = rect->screenRect();
      state["uiButtons"].push_back({{"name", button->sceneObject().name()}, {"x", r.center().x}, {"y", r.center().y}});
    }
    for (engine::TouchButton* button : world->FindObjectsOfType<engine::TouchButton>()) {
      const auto* rect = button->sceneObject().GetComponent<engine::RectTransform>();
      if (!rect || !button->isActiveAndEnabled()) continue;
      const engine::UiRect r = rect->screenRect();
      // Whether a finger at its centre would reach it now (a fading panel or the controls' own fade-in may not).
      bool hittable = false;
      engine::SceneObject* hit = engine::UiSystem::Of(*world).Raycast(r.center());
      for (engine::Transform* t = hit ? &hit->transform() : nullptr; t && !hittable; t = t->parent()) {
        hittable = &t->sceneObject() == &button->sceneObject();
      }
      state["buttons"].push_back({{"name", button->sceneObject().name()},
                                  {"x", r.center().x},
                                  {"y", r.center().y},
                                  {"hittable", hittable},
                                  {"pressing", button->pressing}});
    }
  }
  text = state.dump();
  return text.c_str();
}

#else

namespace engine::web {
void Start(World&, const std::filesystem::path&) {}
void AfterFrame() {}
}  // namespace engine::web

#endif
